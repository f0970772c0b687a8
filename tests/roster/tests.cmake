puckbook_test(roster roster)
puckbook_test(roster rosteredits)
puckbook_test(roster frmteam)
puckbook_test(roster rosterprintouts)
