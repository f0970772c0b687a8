puckbook_test(statsheets sheetlayout)
