puckbook_test(schedule schedule)
