puckbook_test(statsheets sheetlayout)
puckbook_test(statsheets statdefinitions)
puckbook_test(statsheets statsheet)
puckbook_test(statsheets worksheet)
