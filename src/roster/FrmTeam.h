#pragma once

#include "common/text/UnstorableText.h"
#include "roster/PlayerEdit.h"
#include "roster/TeamInfoEdit.h"
#include "shell/LoadableForm.h"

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
    // Every edit box, caption and tick marks the screen as changed.
    void field_Change();
    // The notes box takes no more than its field holds (a line break takes two).
    void keepNotesWithinField();

private:
    void buildControls();
    void layOutControls();
    void connectHandlers();
    void Form_Load();
    // The unload: false keeps the window open (a save the user asked for failed).
    bool Form_Unload();

    // The saves as steps of other handlers; false when nothing was saved. A failed save
    // says what was not saved: `notSaved`.
    bool saveTeamInfo(const QString& notSaved);
    bool saveNewPlayer();
    bool saveShownPlayer();
    // Both saves need both names (a name of blanks counts): says so, keeps the screen
    // marked as changed and returns true when one is missing.
    bool refusedWithoutNames(const PlayerBoxes& boxes);
    // Refuses a save whose boxes hold characters the team files cannot hold (the one
    // refusal of every screen); the typed values stay, unsaved.
    bool refusedUnstorable(const QString& notSaved, const QList<UnstorableText::Box>& boxes);
    // The unsaved-changes question; true when the answer is Yes.
    bool askToSave();
    // Saves what the screen holds: the new player in new-player entry, else the shown one.
    bool savePendingEdits(bool closing);
    bool inNewPlayerEntry() const;
    void setNewPlayerSaveShown(bool shown);
    void enterEmptyRosterEntry();

    void showTeamBoxes(const TeamInfoBoxes& boxes, bool withMinutes);
    // The one routine that shows the stored team information in the boxes (and takes the
    // team's name and Allow Float from it). Its callers differ only in these: the texts
    // trimmed or padded to their fields, what a stored 0 minutes shows (a null string
    // leaves the minutes box alone) and the name an empty stored name shows.
    enum TeamText { Trimmed, Padded };
    void showStoredTeamInfo(TeamText text, const QString& zeroMinutes,
                            const QString& nameWhenEmpty = QString());
    // Every box, tick and caption empty.
    void clearEveryBox();
    PlayerBoxes playerBoxes() const;
    void showPlayer(int row);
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

    AppContext& m_ctx;

    // Form-level values of the design. The player indexes are 0-based rows of the roster
    // (-1: none); the design counted them from 1 with 0 for none.
    int m_currentRow = -1; // the row last clicked
    int m_loadedRow = -1;  // the player the boxes show
    int m_editRow = -1;    // the player a save writes
    int SaveFromListClick = 0;
    int Unloading = 0;

    // Team information
    QLineEdit* Textteamname;  // "Team Name:"
    QLineEdit* Texthometown;  // "Home Town:"
    QLineEdit* Texthomefield; // "Home Ice"
    QLineEdit* Textleague;
    QLineEdit* Textheadcoach; // "Head Coach:"
    QLineEdit* Textheadphone; // "Phone:"
    QLineEdit* Textheademail; // "email:"
    QLineEdit* Textass1;      // "Assist. Coach1:"
    QLineEdit* Textass1phone; // "Phone:"
    QLineEdit* Textass1email; // "email:"
    QLineEdit* Textass2;      // "Assist. Coach2:"
    QLineEdit* Textass2phone; // "Phone:"
    QLineEdit* Textass2email; // "email:"
    QLineEdit* Txtinnings;
    QCheckBox* Cfloat;     // "Allow Float?"
    QPushButton* Command5; // "save admin"

    // Player list
    QListWidget* lstTeam;
    QLabel* Lplayers;
    QLabel* lblStatus;

    // Player information
    QLineEdit* Textnamefirst;
    QLineEdit* Textnamelast;
    QLineEdit* Textjerseynum;
    QLineEdit* Textaddress;
    QLineEdit* Textphone1;
    QLineEdit* Textcity;
    QLabel* Lblbirth;
    QPushButton* cmdcal; // "---"
    QLabel* lblage;
    QLineEdit* Textzip;
    QLineEdit* Textconfirst;
    QLineEdit* textemail;
    QLineEdit* Textaltcon;
    QLineEdit* Textphone2;
    QPlainTextEdit* Textplayernotes;
    QCheckBox* Chjersey; // "Sweater"
    QCheckBox* Chpants;  // "Pants"
    QCheckBox* Chcap;    // "Helmet"
    QCheckBox* Chsocks;  // "Socks"
    QCheckBox* Chbat;    // "Pads"
    QCheckBox* Chglove;  // "Gloves"
    QCheckBox* Chballs;  // "Balls"

    // Buttons and timer
    QPushButton* cmdsavenew; // "Save"
    QPushButton* Command6;   // "Save"
    QPushButton* Command1;   // "&Cancel Add"
    QPushButton* Command2;   // "&Add Player"
    QPushButton* Command4;   // "&Remove Player"
    QPushButton* Command8;   // "Send &email"
    QPushButton* Command3;   // "&Print"
    QPushButton* Command7;   // "&Help"
    QTimer* Timer1;

    QList<QLineEdit*> m_teamBoxes;   // the team fields, which the player steps leave alone
    QList<QLineEdit*> m_playerBoxes; // the player's one-line boxes
    QList<QCheckBox*> m_equipment;   // the visible equipment ticks
    QHash<QLineEdit*, int> m_designLimits;
};
