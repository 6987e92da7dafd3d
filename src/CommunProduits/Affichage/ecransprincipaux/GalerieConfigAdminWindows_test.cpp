// The gallery page of the configuration window, light and dark, written as PNG: its three pages
// with root (the lists editable) and without (read-only), over a reservations store, a binding and
// services of the test's.
#include "CommunProduits/Affichage/drawing/TitreGalerie.h"
#include "CommunProduits/Affichage/ecransprincipaux/FrameConfigAdminWindows.h"
#include "CommunProduits/Affichage/forms/GalerieFiches.h"
#include "network/CertificatsEssai_testsupport.h"
#include "network/UtilitairesWinsock.h"
#include "security/Certificat.h"
#include "platform/ServiceManager.h"
#include "testing/PageGalerie.h"

#include "CommunProduits/Affichage/forms/VWComCtrls.h"
#include <QDialog>
#include <QTabWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/socket.h>

namespace {

// Draws one row of the page: the three tabs, side by side, for one answer to the question of root
// rights. Each tab gets a frame of its own, built and initialised afresh, so nothing done on one
// page shows on the next.
void Pages(TCanvas& C, const QString& AStore, bool AAdministrateur, int32_t AY)
{
    // The answer belongs to the class and not to a frame, so it is set before the first frame of
    // the row is built.
    TFrameConfigAdminWindows::DefinirAdministrateur([AAdministrateur] { return AAdministrateur; });
    const QString quoi = AAdministrateur ? QStringLiteral("root") : QStringLiteral("sans root (lecture seule)");
    for (int page = 0; page < 3; ++page) {
        TFrameConfigAdminWindows frame(nullptr, AStore);
        // Messages of the frame are swallowed, so none of them can open a box in the middle of the
        // drawing.
        frame.AfficherMessage = [](const QString&, uint8_t) {};
        TypeParamConfigAdminWindows p;
        p.Affichages = {TypeAffichageConfigAdminWindows::cawServeurHttp, TypeAffichageConfigAdminWindows::cawServices};
        p.FiltreReservations = QStringLiteral("/planning");
        frame.Initialiser(p, nullptr, nullptr);
        frame.Onglets->setCurrentIndex(page);
        // 900 by 450 is a floor: a frame whose layout needs more room grows instead of being cut.
        frame.resize(qMax(900, frame.minimumSizeHint().width()), qMax(450, frame.minimumSizeHint().height()));
        // The columns start at 8, 924 and 1840. At 900 wide the last one ends at 2740, inside the
        // page's 2756; a frame wider than 916 would run under its neighbour.
        const int32_t x = 8 + page * 916;
        TitreGalerie(C, x, AY, frame.Onglets->tabText(page) + QStringLiteral(", ") + quoi);
        PoserFiche(C, frame, x, AY + 20, true);
    }
    // The class outlives this test, so the answer is cleared once the row is drawn.
    TFrameConfigAdminWindows::DefinirAdministrateur({});
}

} // namespace

TEST(GalerieConfigAdminWindows, WritesTheThreePagesWithAndWithoutRoot)
{
    QTemporaryDir dossier;
    const QString store = dossier.filePath(QStringLiteral("http-config.json"));
    {
        // The store is filled in a block of its own, so this object is gone before the frames open
        // the same path.
        TAdminConfigHttp a(store);
        a.CreerReservation(TypeReservationUrl::Create(QStringLiteral("https://+:8443/planning/"), QStringLiteral("D:(A;;GX;;;BU)")));
        a.CreerReservation(TypeReservationUrl::Create(QStringLiteral("http://+:80/autre/"), QStringLiteral("D:(A;;GA;;;NS)(A;;GX;;;BU)")));
        TypeLiaisonCertificat l;
        l.MasqueReseau = ChaineEnAdresseWinsock(AF_INET, QStringLiteral("0.0.0.0:8443"));
        l.Sha1Certificat.Valeur.fill(0xAB);
        a.CreerLiaisonCertificat(l);
    }
    auto gestionnaire = std::make_unique<InProcessServiceManager>();
    const struct
    {
        const char* Nom;
        const char* Titre;
        uint32_t Etat;
    } services[] = {{"SERVEURMD20241Service1A2B", "Velloria - Serveur MD 20241 Lycée Nord (1A2B)", ServiceState::Running},
                    {"SERVEURMD20241Service3C4D", "Velloria - Serveur MD 20241 Collège (3C4D)", ServiceState::Stopped},
                    {"SERVEURMD20241Service5E6F", "Velloria - Serveur MD 20241 Lycée Sud (5E6F)", ServiceState::StartPending},
                    {"SERVEURMD20241Service7A8B", "Velloria - Serveur MD 20241 Lycée Est (7A8B)", ServiceState::StopPending}};
    for (const auto& s : services) {
        ServiceDefinition d;
        d.Name = QString::fromUtf8(s.Nom);
        d.DisplayName = QString::fromUtf8(s.Titre);
        d.Description = QStringLiteral("Le serveur de données");
        d.Executable = QStringLiteral("/usr/local/lib/velloriaworks/serveur/serveur-md");
        gestionnaire->Install(d);
        // The state is written straight into the manager's entry, after Install, so that
        // StartPending and StopPending can be drawn with no service really moving.
        gestionnaire->Services[d.Name].Status.State = s.Etat;
    }
    // The hook leaves the entry as it is, so a query does not move a pending state on.
    gestionnaire->OnQuery = [](const QString&, InProcessServiceManager::Service&) {};
    // Ownership goes to the global holder here, which is why the services are installed
    // beforehand: the local pointer is empty afterwards.
    SetServiceManager(std::move(gestionnaire));
    // the viewer of a bound certificate, over a certificate of a test authority
    const RefPtr<ICertificat> autorite = FabriquerAutoriteEssai(QStringLiteral("Autorité d'essai"));
    TypeCertificatEssai type;
    type.Sujet = QStringLiteral("planning.exemple.fr");
    const RefPtr<ICertificat> certificat = FabriquerCertificatEssai(type, autorite.Get());
    EcrirePageGalerie(QStringLiteral("galerie_config_admin_windows"), {2756, 1430},
                      [&](TCanvas& C) {
                          // A row takes 20 for its title and 450 for its frames, and the rows are
                          // 490 apart: 8, 498, then 988 for the certificate.
                          Pages(C, store, true, 8);
                          Pages(C, store, false, 498);
                          const std::unique_ptr<QDialog> fiche(CreerFicheCertificat(nullptr, certificat.Get()));
                          TitreGalerie(C, 8, 988, QStringLiteral("Certificat d'une liaison"));
                          PoserFiche(C, *fiche, 8, 1008, true);
                      },
                      20);
    // Comes after the page is written, because the frames read their services from this manager.
    SetServiceManager(nullptr);
}
