#pragma once

// Tactile feedback. Desktops have none, so the app's only implementation does
// nothing; the calls stay where a phone would buzz.
class Haptics
{
public:
    virtual ~Haptics() = default;
    virtual void selectionClick() {}
    virtual void lightImpact() {}
    virtual void mediumImpact() {}
};
