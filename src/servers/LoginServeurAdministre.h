#pragma once
// What the console's login to an administered server needs beside the entity: the dialogs of the
// data-server screens (identification, first super-administrator) and the deferred jobs bound to
// the entity's unlock.
#include "security/Chiffreur.h"
#include "servers/EntiteAdministrable.h"
#include "servers/ReponsesAuthentification.h"
#include "sessions/types/SecuriteMotDePasse.h"
#include "sessions/types/TypesLogin.h"

#include "core/ResourceString.h"

class TGestionServeurAdministreSignale;

// "Vous n'êtes temporairement plus autorisé à vous authentifier, ...": a server that gives no
// challenge for now.
VW_RESOURCESTRING_EXTERNE(SAuthentificationTemporairementInterdite);
// "Ce serveur n'est pas authentique, ...": an answer that deciphers into no possible layout.
VW_RESOURCESTRING_EXTERNE(SServeurNonAuthentique);

// The screens' dialogs, implemented by the data-server and user screens (tests give a fake).
struct IDialoguesLoginServeur : virtual IInterface
{
    VW_INTERFACE(IDialoguesLoginServeur, "{9E4B27D1-5C80-4A63-B1F9-0D2C6E8A7F35}")
    // The identification dialog: an empty title takes the default one, an empty explanation is
    // hidden, ALoginPropose fills the identifier. True on OK with what was typed.
    virtual bool DemanderLoginEtMotDePasse(const QString& ATitre, const QString& AExplication,
                                           const QString& ALoginPropose, QString& ALogin, QString& AMotDePasse) = 0;
    // The new-user dialog under the password rules. True on OK with what was typed.
    virtual bool SaisirNouvelUtilisateur(const QString& ATitre, const QString& ATexte, int32_t ATailleMinMotDePasse,
                                         const TypeOptionsGenerationMotDePasse& AOptions, QString& ANom,
                                         QString& APrenom, QString& ALogin, QString& AMotDePasse) = 0;
};

// The registered dialogs; nil when none is registered (no manual login can then be made).
RefPtr<IDialoguesLoginServeur> GetDialoguesLoginServeur();

// Unlocks the entity the main window just selected, once the loop is free, when it is still
// locked, shown and the window is not minimised.
class TTraitementDiffereDeverrouillerGestionServeurAdministre : public TTraitementDiffereAbonneEntiteAdministrable
{
    VW_CLASS(TTraitementDiffereDeverrouillerGestionServeurAdministre, TTraitementDiffereAbonneEntiteAdministrable)
public:
    using inherited::inherited;
    bool Executer() override;
};

// Reads the server's special hosting unlock mode after each connection (0 when the call fails).
class TTraitementDiffereGestionAuthentificationSpecialHebergement : public TTraitementDiffereAbonneEntiteAdministrable
{
    VW_CLASS(TTraitementDiffereGestionAuthentificationSpecialHebergement, TTraitementDiffereAbonneEntiteAdministrable)
public:
    using inherited::inherited;
    bool Executer() override;
};
