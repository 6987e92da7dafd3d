// The peer check's end of the console's TCP client: connects to 127.0.0.1:<port> as console
// 7.1.2.5 of product PVW_MD and prints what it lives through: "ident <id>", "accepte <version>",
// "incompatible <cause ordinal>", "ordre <data>", "desactive". Ends when deactivated or after the
// order "fin".
#include "servers/VwClient.h"
#include <QCoreApplication>
#include <QtCore/qtestsupport_core.h>
#include <cstdio>

namespace {

// Receives the client's events and prints each as one line. Every line is flushed at once, since
// output to a pipe is otherwise held back and the peer would wait for it. Fini is what the wait in
// main watches.
struct TJournal
{
    bool Fini = false;
    void Ident(int32_t AIdent, const QString&) { std::printf("ident %d\n", AIdent); std::fflush(stdout); }
    void Accepte(const TypeVersion& AVersion, const TEnvoiHostServeur&)
    {
        std::printf("accepte %s\n", qPrintable(AVersion.EnChaine()));
        std::fflush(stdout);
    }
    void Incompatible(const TEnvoiHostServeur&, TypeCauseIncompatibiliteApplication ACause)
    {
        std::printf("incompatible %d\n", int(ACause));
        std::fflush(stdout);
    }
    // The event reports both directions; only a deactivation is printed and ends the run.
    void Activation(bool AActive)
    {
        if (AActive) return;
        std::printf("desactive\n");
        std::fflush(stdout);
        Fini = true;
    }
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2) return 2;
    const RefPtr<IInformationApplication> information(NewObject<TInformationApplication>(
        QStringLiteral("Console"), TypeProduitVelloriaWorks::PVW_MD, TypeGenreApplicationVelloria::GAV_AdminControleur,
        TypeVersion{7, 1, 2, 5}, TypePlateforme::win64, TypePaysDistribution::FRANCE, SourceEnvironnement::Aucune));
    const RefPtr<TVwClient> client(NewObject<TVwClient>(information.Get()));
    TJournal j;
    TGestionnaireInvocateursMultiples* g = client->GetGestionnaireEvenements();
    // All subscriptions and the order handler are in place before SetActif(true), so no early
    // event is missed.
    g->GetInvocateur<TEvenementIdentConnexionAttribueEtPropage>()->Abonner(Methode<&TJournal::Ident>(&j), false);
    g->GetInvocateur<TEvenementReceptionHostServeurVerifie>()->Abonner(Methode<&TJournal::Accepte>(&j), false);
    g->GetInvocateur<TEvenementVersionServeurIncompatible>()->Abonner(Methode<&TJournal::Incompatible>(&j), false);
    g->GetInvocateur<TEvenementChangementActivationTcp>()->Abonner(Methode<&TJournal::Activation>(&j), false);
    client->SurOrdreReseau = [&j](int32_t, int32_t, QByteArray& AParametre) {
        // The length is given explicitly because the data is a counted byte array; printing still
        // stops at a zero byte inside it.
        std::printf("ordre %.*s\n", int(AParametre.size()), AParametre.constData());
        std::fflush(stdout);
        if (AParametre == "fin") j.Fini = true;
    };
    client->SetAdresseDistant(QStringLiteral("127.0.0.1"));
    // Text that is not a number converts to port 0.
    client->SetPortDistant(uint16_t(QByteArray(argv[1]).toUInt()));
    client->SetActif(true);
    // qWaitFor keeps the event loop running while it tests the condition, which lets the client's
    // events arrive. After 20 seconds without an end the exit code is 1.
    const bool ok = QTest::qWaitFor([&] { return j.Fini; }, 20000);
    // The outcome is already stored in ok, so a deactivation reported from here on can print its
    // line but no longer changes the exit code.
    client->SetActif(false);
    QCoreApplication::processEvents();
    return ok ? 0 : 1;
}
