#pragma once
// A question (or an information) with an optional check box under its text, whose state goes
// back to the caller: the list of plannings asks through it whether a duplicated planning takes
// its users along.
#include <QString>
#include <cstdint>

// The modal result of the message (mrYes for Yes). Without the check box a plain message,
// modal when AAvecEtat or AModal, that never touches AEtat. With it, the box starts checked as
// AEtat when AAvecEtat, else unchecked; its final state is written to AEtat when AAvecEtat and
// the answer is Yes (mrOk for an information), or whatever the answer with ATransmettreToujours.
int32_t ConfirmationAvecCaseACocher(bool AModal, const QString& ATexte, const QString& ALibelleCase, bool AAvecCase,
                                    bool AAvecEtat, bool& AEtat, const QString& ATitre, bool AInformation,
                                    bool ATransmettreToujours);
