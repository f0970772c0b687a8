#pragma once

// A form whose load runs once it has its frame: the registry creates the form, places
// it (MDI child or top-level window), then calls load(). Boxes shown while loading so
// have a parent, and a form can refuse to open by returning false (the registry then
// destroys it and hands out nothing).
class LoadableForm {
public:
    virtual ~LoadableForm() = default;
    virtual bool load() = 0;
};
