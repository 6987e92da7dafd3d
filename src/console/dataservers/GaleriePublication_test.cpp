// The gallery page of a data server's publication, light and dark, written as PNG: its settings
// unknown to the controller (0), known (1) and in service (2), with one network card and with
// several (the list of its local addresses); the connected users flat, with a relay and its
// clients, then ordered by connection mode.
#include "console/dataservers/FrameParametresPublicationServeurDonnees.h"
#include "console/dataservers/FrameUtilisateurConnecte.h"
#include "console/dataservers/PublicationEssai_test.h"

#include "CommunProduits/Affichage/drawing/TitreGalerie.h"
#include "CommunProduits/Affichage/forms/GalerieFiches.h"
#include "testing/PageGalerie.h"

#include <gtest/gtest.h>
#include <memory>

using namespace EssaiPublication;

namespace {

using GenreGalerie = TypeGenreApplicationVelloria;

// Draws a server's publication settings and its connected users from made-up data and a stopped
// clock. This constant is both the time the user table reads and the time from which sessions are
// dated back, so the durations shown are the same on each run. Parametres writes the settings into
// a test publication and shows them in a given state; Connectes shows the session list of a
// service double. Both return the height they used, which PagePublication adds up to stack the
// pictures in columns.
constexpr TDateTime MaintenantGalerie = 46000.5;

// Only the first field varies, so different numbers give different identifiers and equal numbers
// give equal ones, which is how sessions are tied to a relay.
TGUID GuidGalerie(uint32_t N)
{
    return TGUID(N, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
}

TypeAffUtilisateurConnecte SessionGalerie(uint32_t AId, const char* APoste, const char* ANom, uint8_t AMode, GenreGalerie AGenre,
                                          uint32_t ARelais, double AHeures)
{
    TypeAffUtilisateurConnecte s;
    s.IdSession = GuidGalerie(AId);
    s.Poste = QString::fromUtf8(APoste);
    s.StrIdentite = QString::fromUtf8(ANom);
    s.GenreUtilisateur = AMode;
    s.GenreClient = AGenre;
    // A relay counts as directly connected even though it has a relay number: session 2 is direct,
    // while sessions 3, 4 and 5, clients behind the same number, are not.
    s.ConnexionDirecte = ARelais == 0 || AGenre == GenreGalerie::GAV_Relais;
    // Relay number 1 becomes identifier 1001 for the relay and its clients alike, which groups
    // them. Adding 1000 keeps these apart from the session identifiers 1 to 8; number 0 leaves the
    // identifier at its default.
    s.IdentifiantPasserelle = ARelais ? GuidGalerie(1000 + ARelais) : TGUID();
    s.Statut = uint8_t(TypeStatutConnexion::AutoriseModif);
    s.StrBase = QStringLiteral("Lycée Hugo");
    s.GenreBaseDemandee = uint8_t(TypeGenreBaseDemandee::GBD_BasePubliee);
    // Times are in days, hence the division by 24: 27 hours is 1.125 days before the fixed time.
    // AHeures is a double, so half hours are kept.
    s.HeureConnexion = MaintenantGalerie - AHeures / 24;
    return s;
}

class TServeurInfosGalerie : public TAvecInterfaces<TObjetInterfacable, IServiceInfosServeur>
{
    VW_CLASS(TServeurInfosGalerie, TObjetInterfacable)
public:
    TServeurInfosGalerie() : inherited(true) {}
    // Ignores the filters and hands over the whole list.
    void GetInfosClientsConnectes(TypeFiltresAffSession, TSortie<bool> AExclusif, TSortie<TAffUtilisateurConnecteDynArray> A) override
    {
        AExclusif = false;
        A = Sessions;
    }
    void DeconnecterClientConnecte(const TypeIdSession&, TypeModeDeconnexionApplicatif) override {}
    void DemanderInfosClients(const TypeSessionsClients&) override {}
    void NombreClientsConnectes(TSortie<int32_t>, TSortie<int32_t>) override {}
    void GetModeExclusifServeur(TSortie<bool>) override {}
    void SetNotifInfosClients(RefPtr<INotifInfosClients>) override {}

    // Covers a relay with three clients (2, then 3 to 5), a relay with none (6), and sessions with
    // no relay (1, 7 and 8).
    TAffUtilisateurConnecteDynArray Sessions{
        SessionGalerie(1, "PC-SALLE12", "Martin Paul", 1, GenreGalerie::GAV_Client, 0, 3.5),
        SessionGalerie(2, "RELAIS-ANNEXE", "", 0, GenreGalerie::GAV_Relais, 1, 27),
        SessionGalerie(3, "PC-ANNEXE1:2", "Durand Anne", 1, GenreGalerie::GAV_Client, 1, 1),
        SessionGalerie(4, "PC-VS01", "Petit Léa", 2, GenreGalerie::GAV_Client, 1, 0.5),
        SessionGalerie(5, "PC-ADM", "Bernard Luc", 0, GenreGalerie::GAV_Client, 1, 2),
        SessionGalerie(6, "RELAIS-GYMNASE", "", 0, GenreGalerie::GAV_Relais, 2, 50),
        SessionGalerie(7, "PC-CDI", "Leroy Chloé", 2, GenreGalerie::GAV_Client, 0, 0.25),
        SessionGalerie(8, "SRV-WEB", "", 0, GenreGalerie::GAV_ServiceWeb, 0, 72),
    };
};

// The settings in a state, with the local addresses given; gives the height drawn.
int32_t Parametres(TCanvas& C, int32_t AX, int32_t AY, const QString& ATitre, uint8_t AEtat, const QList<QString>& AAdresses)
{
    TPublicationEssai e;
    e.Ecrire([&](TypeParametresPublication& p) {
        p.AdressesIPLocale = AAdresses;
        // Takes the second address. With a single card the list has no index 1, and QList::value
        // then returns an empty string instead of failing.
        p.AdresseIPEcoute = AAdresses.value(1);
        p.PortTcpEcoute = 49300;
        p.NomMachineLocal = QStringLiteral("SRV-PLANNING");
        p.AdressePublique = QStringLiteral("planning.lycee-hugo.fr");
        p.PortTcpPublic = 443;
    });
    // Declared after the test publication, so it is destroyed first; the page holds its manager,
    // and the lambda below captures it by reference.
    auto page = std::make_unique<TFrameParametresPublicationServeurDonnees>(nullptr, e.Gestion.Get());
    page->FournisseurUtilisateur = [&e]() -> TQui* { return e.Qui.get(); };
    page->resize(640, 420);
    page->AfficherServeur(e.Serveur, AEtat);
    TitreGalerie(C, AX, AY, ATitre);
    PoserFiche(C, *page, AX, AY + 20, true);
    return page->height() + 40;
}

int32_t Connectes(TCanvas& C, int32_t AX, int32_t AY, const QString& ATitre, bool AParMode)
{
    TPublicationEssai base;   // the message service the list asks
    const RefPtr<TServeurInfosGalerie> serveur(NewObject<TServeurInfosGalerie>());
    auto frame = std::make_unique<TFrameUtilisateurConnecte>(nullptr, serveur.Get());
    // Set before Actualiser, so the list is filled under the fixed time and not the real one.
    frame->Table()->Horloge = [] { return MaintenantGalerie; };
    frame->resize(900, 330);
    frame->Actualiser();
    // Calls the click handler directly, once the list is filled, to switch to the order by mode.
    if (AParMode) frame->ListeConnectionsBoutonFamillesClick(true);
    TitreGalerie(C, AX, AY, ATitre);
    PoserFiche(C, *frame, AX, AY + 20, true);
    return frame->height() + 40;
}

void PagePublication(TCanvas& C)
{
    const QList<QString> une{QStringLiteral("10.0.0.5")};
    const QList<QString> plusieurs{QStringLiteral("10.0.0.5"), QStringLiteral("10.0.1.5"), QStringLiteral("192.168.20.5")};
    int32_t y = 8;
    y += Parametres(C, 10, y, QStringLiteral("Inconnu du contrôleur (0), plusieurs cartes"), 0, plusieurs);
    y += Parametres(C, 10, y, QStringLiteral("Connu (1), une seule carte"), 1, une);
    // Back to the top for the next column. Columns are 660 apart, a 640 wide page plus 20.
    y = 8;
    y += Parametres(C, 670, y, QStringLiteral("Connu (1), plusieurs cartes"), 1, plusieurs);
    y += Parametres(C, 670, y, QStringLiteral("En service (2), plusieurs cartes"), 2, plusieurs);
    y = 8;
    Parametres(C, 1330, y, QStringLiteral("En service (2), une seule carte"), 2, une);
    y = 8;
    y += Connectes(C, 1990, y, QStringLiteral("Utilisateurs connectés, relais et leurs clients"), false);
    Connectes(C, 1990, y, QStringLiteral("Ordonnés par mode de connexion"), true);
}

} // namespace

TEST(GaleriePublication, WritesTheSettingsInEachStateTheAddressesAndTheConnectedUsers)
{
    EcrirePageGalerie(QStringLiteral("galerie_publication"), {2900, 960}, PagePublication, 20);
}
