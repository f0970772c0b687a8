puckbook_test(graphs graph)
puckbook_test(graphs graphimagefile)
puckbook_test(graphs graphnames)
puckbook_test(graphs graphsave)
