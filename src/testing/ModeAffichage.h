#pragma once
// The light or dark display mode for the time of a test.

// Sets the mode of the theme manager; the destructor puts the previous one back.
class ModeAffichage
{
public:
    explicit ModeAffichage(bool ASombre);
    ~ModeAffichage();
    ModeAffichage(const ModeAffichage&) = delete;
    ModeAffichage& operator=(const ModeAffichage&) = delete;

private:
    bool FAncien;
};
