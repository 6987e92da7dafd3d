// The gallery page of the HTTP configuration's windows, light and dark, written as PNG: the form
// in each of its four modes, the three choosers, the results of a test that failed on one
// address (with its search button) and the proposals of a search.
#include "configuration/ecrans/EcransConfigHttpEssai_test.h"

#include "CommunProduits/Affichage/drawing/TitreGalerie.h"
#include "CommunProduits/Affichage/forms/GalerieFiches.h"
#include "CommunProduits/Affichage/html/PoliceIcones.h"
#include "testing/PageGalerie.h"

using namespace EssaiEcransConfigHttp;
using G = TypeGenreConfigProxyClientsHttp;
using E = TypeEtatTestConfigClientsHttp;

namespace {

// An empty fixture over the shared base, so that the gallery has its own suite name and can be run
// alone.
class GalerieConfigHttp : public EcransConfigHttp
{
};

// Draws the selection dialog of type T once it shows, under its title, then closes it.
template <typename T>
void PoserDialogue(TCanvas& C, int32_t AX, int32_t AY, const QString& ATitre)
{
    // This only prepares the drawing: the lambda runs later, inside the modal call that the caller
    // makes next. The title and position are therefore copied, while the canvas, which outlives
    // that call, is kept by reference.
    Pendant<T>([&C, AX, AY, ATitre](T* D) {
        // the dialog sizes itself in a few posted steps
        QElapsedTimer t;
        // Events are served for at least 150 ms, in slices of up to 20 ms, so that the picture is
        // taken once the posted steps have run and not at the dialog's first size.
        t.start();
        while (t.elapsed() < 150) QApplication::processEvents(QEventLoop::AllEvents, 20);
        TitreGalerie(C, AX, AY, ATitre);
        // The 20 pixels leave room for the title just drawn above.
        PoserFiche(C, *D, AX, AY + 20);
        // Without this the modal call would never return and the page would stop here. The
        // cancelled result makes the chooser end without a choice.
        D->Fermer(TVWSelec::cResultatAnnule);
    });
}

}   // namespace

TEST_F(GalerieConfigHttp, WritesTheFormInEachModeTheChoosersAndTheResultsLightAndDark)
{
    ChargerPoliceIcones();
    // One fixed screen of 1920 by 1080 keeps the windows' placement independent of the machine
    // that draws the page.
    TEnvironnementFichesEssai::Ecrans() = {{QRect(0, 0, 1920, 1080), QRect(0, 0, 1920, 1080)}};
    // The known proxies and addresses fill the choosers' lists, while the values set after them
    // are those the form shows as current.
    FSessions->AjouterProxyConnu(Qs("proxy.lycee.lan:3128"));
    FSessions->AjouterProxyConnu(Qs("cache.academie.fr:8080"));
    FSessions->SetProxyHttpVelloria(Qs("proxy.lycee.lan:3128"));
    FSessions->SetProxyHttpsVelloria(Qs("proxy.lycee.lan:3128"));
    FSessions->SetTabExceptionsProxiesVelloria({Qs("localhost"), Qs("<local>")});
    FSessions->AjouterUrlConfigProxiesConnue(Qs("http://wpad.lycee.lan/wpad.dat"));
    FSessions->SetUrlConfigProxies(Qs("http://wpad.lycee.lan/wpad.dat"));
    FSessions->AjouterUrlTest(Qs("https://www.debian.org/"));
    TSessionsClientsHttpAppGraphique::DefinirDemandeIdentification([](const QString&, const QString&, QString& L, QString& M) {
        L = Qs("prof");
        M = Qs("secret");
        return true;
    });
    TypeInfoAuthHttp info;
    // The answer is not needed: the call is made for its effect, which is to store credentials so
    // that the form's list has a row to draw.
    FSessions->GetInfoAuthProxy(Qs("proxy.lycee.lan:3128"), SchemasAuthHttp::BASIC, SchemasAuthHttp::BASIC, info);
    // One failure, one success and one request for credentials show the different states side by
    // side. The first row also has markup in its text, so the picture shows how the window
    // displays it.
    const TypeTabResultatsTestsConfigClientsHttp resultats = {
        Resultat("https://www.velloria-works.fr/", E::etcErreurComm, "<a href=\"ConfHtml\">x</a>", "Hôte introuvable"),
        Resultat("https://www.debian.org/", E::etcSucces, "proxy.lycee.lan:3128", "Code HTTP 200 (OK)"),
        Resultat("https://www.wikipedia.org/", E::etcAuthProxyNecessaire, "cache.academie.fr:8080",
                 "Authentification nécessaire")};
    // The two proposals are of different kinds, one with proxies and exceptions and one with a
    // configuration address, so both layouts appear.
    TypePropositionModifConfigClientsHttp p1;
    p1.GenreConfigProxy = G::gcpConfigVelloria;
    p1.ProxyHttpVelloria = Qs("cache.academie.fr:8080");
    p1.ProxyHttpsVelloria = Qs("<a href=\"ConfHtml\">x</a>");
    p1.TabExceptionsProxiesVelloria = {Qs("localhost")};
    TypePropositionModifConfigClientsHttp p2;
    p2.GenreConfigProxy = G::gcpUrlConfig;
    p2.UrlConfigProxies = Qs("http://wpad.lycee.lan/wpad.dat");

    EcrirePageGalerie(QStringLiteral("galerie_config_clients_http"), {1400, 1840},
                      [&](TCanvas& C) {
                          const struct
                          {
                              G Genre;
                              const char* Titre;
                          } modes[] = {{G::gcpConfigSysteme, "Paramètres du système"},
                                       {G::gcpConfigVelloria, "Paramètres personnalisés"},
                                       {G::gcpUrlConfig, "Adresse de configuration automatique"},
                                       {G::gcpWpad, "Détection automatique (WPAD)"}};
                          int32_t i = 0;
                          for (const auto& m : modes) {
                              FSessions->SetGenreConfigProxy(m.Genre);
                              // True for WPAD alone, so that the page shows the old TLS box both
                              // enabled and disabled.
                              FSessions->TlsDuSysteme = m.Genre == G::gcpWpad;
                              auto f = NouvelleFiche();
                              // Two columns and two rows: i from 0 to 3 gives (8, 8), (698, 8),
                              // (8, 628) and (698, 628).
                              const int32_t x = 8 + (i % 2) * 690, y = 8 + (i / 2) * 620;
                              TitreGalerie(C, x, y, Qs(m.Titre));
                              PoserFiche(C, *f, x, y + 20, true);
                              ++i;
                          }
                          // The loop ended in the WPAD mode; the choosers and windows below are
                          // drawn with the personal settings instead.
                          FSessions->SetGenreConfigProxy(G::gcpConfigVelloria);
                          // The second row of forms starts at 628 and has 620 pixels, so it ends
                          // by 1248 and the dialogs start below it.
                          const int32_t y = 1260;
                          // In each pair the drawing must be prepared first, because the call that
                          // follows blocks until its dialog is closed.
                          PoserDialogue<TVWSelec>(C, 8, y, Qs("Serveurs proxy"));
                          ChoisirProxyConfigHttp(FSessions.Get(), nullptr, false, nullptr);
                          PoserDialogue<TVWSelec>(C, 330, y, Qs("Serveurs en accès direct"));
                          ChoisirExceptionsConfigHttp(FSessions.Get(), nullptr);
                          PoserDialogue<TVWSelec>(C, 640, y, Qs("Adresses de configuration automatique"));
                          ChoisirUrlConfigHttp(FSessions.Get(), nullptr, nullptr);
                          // The results window is of another type when the search button is asked
                          // for, and the type given here must match for the dialog to be found.
                          PoserDialogue<TVWSelecAvecMeilleureConfiguration>(C, 8, y + 250, Qs("Résultats d'un test"));
                          AfficherResultats(FSessions.Get(), Qs("Test de la configuration courante"), resultats,
                                            OptionResultatsColonneProxy | OptionResultatsChercherMeilleure);
                          PoserDialogue<TVWSelec>(C, 880, y + 250, Qs("Modifications suggérées"));
                          AfficherPropositions(FSessions.Get(), {p1, p2});
                      },
                      20);
}
