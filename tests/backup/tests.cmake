puckbook_test(backup backupcopy)
puckbook_test(backup backupdialog)
