puckbook_test(lineup lineupfile)
puckbook_test(lineup lineboard)
puckbook_test(lineup frmlineup)
