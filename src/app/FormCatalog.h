#pragma once

class ProgramContext;

// Tells the window registry how to create each form by its name.
void registerForms(ProgramContext& ctx);
