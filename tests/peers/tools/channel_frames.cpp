// The console's end of the frames peer check: connects to a pipe of the given folder, calls the
// sample service before and after setting a session key, and prints the identifiers and results.
// Usage: peer_tool_channel_frames <folder> <pipe name> <key in hexadecimal>
#include "communication/PosteCanalEssai_testsupport.h"
#include "network/PointDAttacheTubesNommes.h"
#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 4) return 2;
    DefinirDossierSocketsLocaux(QString::fromLocal8Bit(argv[1]));
    PreparerCanalEssai();
    try {
        TPosteCanalEssai console(false, QString::fromLocal8Bit(argv[2]), 1024);
        console.Interlocuteur->Activer(true);
        const RefPtr<IServiceEssaiCanal> distant = console.ServiceDistant();
        // the reason the channel gave, when it gave one (a refused server and its user)
        if (!distant)
            throw Exception(console.Erreurs.isEmpty() ? QStringLiteral("service distant introuvable") : console.Erreurs.join(u' '));
        const int32_t avant = distant->Doubler(21);
        const QByteArray cle = QByteArray::fromHex(argv[3]);
        distant->Authentifier(cle);
        DefinirCleSessionCanal(console.ImageServeur().Get(), cle);
        const int32_t apres = distant->Tripler(5);
        std::printf("ok %s %s %d %d\n", qPrintable(console.Interlocuteur->GetIdentifiant().ToString()),
                    qPrintable(console.ImageServeur()->GetIdentifiantOrigine().ToString()), avant, apres);
        console.ImageServeur()->DesabonnerProxies(nullptr);
    } catch (const std::exception& E) {
        std::printf("erreur %s\n", E.what());
        return 1;
    }
    return 0;
}
