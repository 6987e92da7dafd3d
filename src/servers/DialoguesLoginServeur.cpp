/*
 * Answers the login questions of administered servers with the identification dialog, and
 * registers that answer in the process's extension dictionary under its interface.
 */
#include "servers/DialoguesLoginServeur.h"
#include "CommunProduits/Affichage/dialogues/DlgVerificationMDP.h"
#include "core/DictionnaireExtensions.h"
#include "servers/MiseEnServiceServeur.h"

bool TDialoguesLoginServeur::DemanderLoginEtMotDePasse(const QString& ATitre, const QString& AExplication,
                                                       const QString& ALoginPropose, QString& ALogin, QString& AMotDePasse)
{
    // The leading :: is needed: without it the name would find this method first, which would then
    // call itself without end.
    return ::DemanderLoginEtMotDePasse(ATitre, AExplication, ALoginPropose, ALogin, AMotDePasse);
}

bool TDialoguesLoginServeur::SaisirNouvelUtilisateur(const QString&, const QString&, int32_t,
                                                     const TypeOptionsGenerationMotDePasse&, QString&, QString&,
                                                     QString&, QString&)
{
    // Declines the creation and leaves the four output texts untouched.
    return false;
}

void DeclarerDialoguesServeurs(const RefPtr<TDialoguesLoginServeur>& ADialogues)
{
    const RefPtr<TDialoguesLoginServeur> dialogues(ADialogues ? ADialogues : RefPtr<TDialoguesLoginServeur>(NewObject<TDialoguesLoginServeur>()));
    // A caller's derived object takes the place of the default one here.
    TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->Ajouter<IDialoguesLoginServeur>(dialogues.Get());
    InstallerAffichageErreursMiseEnService();
}
