#pragma once

#include "app/LoadableForm.h"
#include "roster/PlayerEdit.h"
#include "roster/TeamInfoEdit.h"

#include <QHash>
#include <QList>
#include <QWidget>

class AppContext;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTimer;

// The Team Manager: the team information along the top, the roster on the left and the
// shown player on the right. The rules live in TeamInfoEdit and PlayerEdit; this form
// fills the boxes, asks the questions and keeps the buttons in step.
class FrmTeam : public QWidget, public LoadableForm {
    Q_OBJECT
public:
    explicit FrmTeam(AppContext& ctx, QWidget* parent = nullptr);
    bool load() override;

    // The calendar writes the picked birth date and the age here; like a typed edit,
    // this marks the screen as changed.
    void setBirthDateCaption(const QString& text);
    void setAgeCaption(const QString& text);
    // The team information as the boxes hold it, saved or not (the roster printouts read it).
    TeamInfoBoxes teamBoxes() const;

    static constexpr int CloseOthersDelayMs = 500;
    // The design's limit of the name boxes, below the 25 characters of their fields.
    static constexpr int NameBoxLimit = 12;

protected:
    void closeEvent(QCloseEvent* event) override;

private slots:
    void lstTeam_Click();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void Command5_Click();
    void Command6_Click();
    void Command7_Click();
    void Command8_Click();
    void cmdsavenew_Click();
    void cmdcal_Click();
    void Txtinnings_KeyUp();
    void Timer1_Timer();
    // Every edit box, caption and tick marks the screen as changed.
    void field_Change();
    // The notes box takes no more than its field holds (a line break takes two).
    void keepNotesWithinField();

private:
    void buildControls();
    void layOutControls();
    void connectHandlers();
    void Form_Load();
    void Form_Unload();

    // The saves as steps of other handlers; false when nothing was saved.
    bool saveTeamInfo();
    bool saveNewPlayer();
    bool saveShownPlayer();
    // The unsaved-changes question; true when the answer is Yes.
    bool askToSave();
    // Saves what the screen holds: the new player in new-player entry, else the shown one.
    bool savePendingEdits(bool closing);
    bool inNewPlayerEntry() const;
    void setNewPlayerSaveShown(bool shown);
    void enterEmptyRosterEntry();

    void showTeamBoxes(const TeamInfoBoxes& boxes, bool withMinutes);
    void showTeamInfo(); // the stored team information, trimmed
    PlayerBoxes playerBoxes() const;
    void showPlayer(int index);
    void clearPlayerBoxes(bool keepCity);
    void uncheckEquipment(bool includeBalls);
    // The player's boxes back to the most characters the design lets them take.
    void restorePlayerBoxLimits();
    void refillList();
    void refillAndSelect(qint16 playerId);
    void selectRowQuietly(int row);
    void setCaption(QLabel* label, const QString& text);
    static void showText(QLineEdit* box, const QString& text);
    static void clearBox(QLineEdit* box);
    void report(const FileResult& result, const QString& what);

    AppContext& m_ctx;

    // Form-level values of the design (1-based table indexes, 0 = none).
    int CurrentPlayerIndex = 0;
    int LoadedPlayerIndex = 0;
    int EditPlayerIndex = 0;
    int SaveFromListClick = 0;
    int Unloading = 0;

    // Team information
    QLineEdit *Textteamname, *Texthometown, *Texthomefield, *Textleague;
    QLineEdit *Textheadcoach, *Textheadphone, *Textheademail;
    QLineEdit *Textass1, *Textass1phone, *Textass1email;
    QLineEdit *Textass2, *Textass2phone, *Textass2email;
    QLineEdit* Txtinnings;
    QCheckBox* Cfloat;
    QPushButton* Command5;

    // Player list
    QListWidget* lstTeam;
    QLabel* Lplayers;
    QLabel* lblStatus;

    // Player information
    QLineEdit *Textnamefirst, *Textnamelast, *Textjerseynum, *Textaddress, *Textphone1, *Textcity;
    QLabel* Lblbirth;
    QPushButton* cmdcal;
    QLabel* lblage;
    QLineEdit *Textzip, *Textconfirst, *textemail, *Textaltcon, *Textphone2;
    QPlainTextEdit* Textplayernotes;
    QCheckBox *Chjersey, *Chpants, *Chcap, *Chsocks, *Chbat, *Chglove, *Chballs;

    // Buttons and timer
    QPushButton *cmdsavenew, *Command6, *Command1, *Command2, *Command4, *Command8, *Command3, *Command7;
    QTimer* Timer1;

    QList<QLineEdit*> m_teamBoxes;   // the team fields, which the player steps leave alone
    QList<QLineEdit*> m_playerBoxes; // the player's one-line boxes
    QList<QCheckBox*> m_equipment;   // the visible equipment ticks
    QHash<QLineEdit*, int> m_designLimits;
};
