#pragma once
// What the test data server does as a local server of this machine: it writes its entry in the
// list of local servers under the list's lock, announces its start to the console of this build
// on the console's Declaration socket, removes its entry when it stops, and ends cleanly on
// SIGTERM.
//
// Options (beside the test data server's own):
//   signaler          writes the entry and announces itself once it serves;
//   console=A.B.C.D   the version of the console it announces to (this build's by default);
//   liste=<dossier>   the folder of the list (the console's machine-wide folder by default);
//   service=<id>      its service identifier in the list (its socket name by default);
//   guid=<guid>       its GUID in the list;
//   nom=<libellé>     its name in the list ("Serveur d'essai" by default).
#include "communication/PosteCanalEssai_testsupport.h"
#include <QString>
#include <memory>

class TSignalementServeurEssai
{
public:
    TSignalementServeurEssai();
    ~TSignalementServeurEssai();

    // True when the option is one of the above.
    bool LireOption(const QString& AOption);
    bool Actif() const { return FActif; }
    // Writes the entry, then calls SignalerDemarrageServeur on the Declaration socket; says
    // "annonce <µs>" (when it called, on the monotonic clock) once the console took it. False
    // when the entry could not be written; an announcement no console takes is said on the
    // standard error, and the server serves on.
    bool Signaler(const QString& ANomTube, IAttente* AAttente);
    // Removes the entry written by Signaler.
    void Retirer();

private:
    bool FActif = false;
    QString FVersionConsole;
    QString FDossierListe;
    QString FService;
    QString FGuid;
    QString FNom = QStringLiteral("Serveur d'essai");
    bool FEcrit = false;
};

// Serves like ServirJusquALaFinDeLEntree (announcing itself first when asked, and then saying
// "console connectee" for each console that connects), and also ends (0) on SIGTERM; the entry
// goes when it ends.
int ServirEtSignaler(TPosteCanalEssai& APoste, TSignalementServeurEssai& ASignalement, const QString& ANomTube);
