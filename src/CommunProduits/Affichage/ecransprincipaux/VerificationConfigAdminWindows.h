#pragma once
// What the elevated Windows-configuration mode accepts. Its request comes from a command line
// that any program of the user may write, and it acts as root: every field that drives a change
// is checked against an allow-list before anything is done, and the window's own actions pass
// the same checks. A refusal names the field; nothing of a refused request is done.
#include "application/ApplicationGraphique.h"
#include "core/Exception.h"

#include <QString>
#include <QStringList>
#include <cstdint>

VW_EXCEPTION_CLASS(ERequeteConfigAdminWindowsRefusee, Exception);

// Where the checks look; empty fields take the installation's values.
struct TContexteVerificationConfigAdminWindows
{
    QString DossierInstallation;   // the product's binaries (the service manager's folder)
    QString RacineDonnees;         // the product's data root (the maker's common data folder)
    QString CompteService;         // the product's service account
    QString GroupeService;         // the group the opened folders and keys are given to
};
// Tests set theirs; an empty context gives back the installation's.
void DefinirContexteVerificationConfigAdminWindows(const TContexteVerificationConfigAdminWindows& AContexte);
TContexteVerificationConfigAdminWindows ContexteVerificationConfigAdminWindows();

// A request text longer than this is refused before it is read.
inline constexpr qsizetype TailleMaxRequeteConfigAdminWindows = 64 * 1024;

// The reader of the mode: the size, the text form, then every check below.
TypeParamConfigAdminWindows LireRequeteConfigAdminWindows(const QString& ATexte);
// Every field of a request that drives a change.
void VerifierParamConfigAdminWindows(const TypeParamConfigAdminWindows& AParam);

// One check each, shared with the window's actions; each raises ERequeteConfigAdminWindowsRefusee.
void VerifierDossierConfig(const QString& ADossier);
// A prefix that the URL splitter reads, http or https, port 1 to 65535.
void VerifierPrefixeUrl(const QString& APrefixe, const QString& AChamp);
void VerifierPortTcp(int64_t APort, const QString& AChamp);
void VerifierHote(const QString& AHote, const QString& AChamp);
// The identifier rule of the family's services ("<prefix><major><minor>Service<checksum>").
void VerifierIdentifiantService(const QString& AIdentifiant, const QString& AChamp);
// An identifier of a service of the family that is installed (start, stop, deletion).
void VerifierServiceDeLaFamille(const QString& AIdentifiant);
// Among the product's binaries, owned by root and writable by no one else, as each folder above.
void VerifierExecutableService(const QString& AExecutable);
// Empty, or exactly " -Serveur "<name>"" as a server's service parameters write it.
void VerifierLigneDeCommandeService(const QString& ALigne);
// Empty or the product's service account.
void VerifierCompteService(const QString& ACompte);

// The folder of a request, under the data root, created as needed and given to the service group
// with mode 0770, changed through the descriptor reached without following links.
void OuvrirDossierConfigAuGroupe(const QString& ADossier);
// A private key file of a store folder: group read, mode 0640.
void OuvrirCleAuGroupe(const QString& ADossierMagasin, const QString& ANomFichier);
