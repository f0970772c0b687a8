puckbook_test(schedule schedule)
puckbook_test(schedule schedulelist)
puckbook_test(schedule scheduleedit)
puckbook_test(schedule frmschedule)
