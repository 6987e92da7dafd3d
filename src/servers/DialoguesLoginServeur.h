#pragma once
// The dialogs of the administered servers' login, registered at start-up so that an
// administrator can log in to a locked server: the identification dialog, and the new-user
// dialog (the first super-administrator), which the user-base screens give.
#include "servers/LoginServeurAdministre.h"

class TDialoguesLoginServeur : public TAvecInterfaces<TObjetInterfacable, IDialoguesLoginServeur>
{
    VW_CLASS(TDialoguesLoginServeur, TObjetInterfacable)
public:
    TDialoguesLoginServeur() : inherited(true) {}
    bool DemanderLoginEtMotDePasse(const QString& ATitre, const QString& AExplication, const QString& ALoginPropose,
                                   QString& ALogin, QString& AMotDePasse) override;
    // Without the user-base screens' dialog (a derived class) the creation is declined.
    bool SaisirNouvelUtilisateur(const QString& ATitre, const QString& ATexte, int32_t ATailleMinMotDePasse,
                                 const TypeOptionsGenerationMotDePasse& AOptions, QString& ANom, QString& APrenom,
                                 QString& ALogin, QString& AMotDePasse) override;
};

// Registers ADialogues (nil: the dialogs above) and the boxes of the start and stop refusals;
// called once by the program at start-up.
void DeclarerDialoguesServeurs(const RefPtr<TDialoguesLoginServeur>& ADialogues = {});
