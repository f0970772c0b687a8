#pragma once

class AppContext;

// Tells the window registry how to create each form by its name.
void registerForms(AppContext& ctx);
