puckbook_test(backup backupcopy)
puckbook_test(backup backupdialog)
puckbook_test(backup restorecopy)
puckbook_test(backup restoredialog)
