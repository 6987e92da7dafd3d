// The gallery pages of a server's security page, light and dark, written as PNG: the settings tab
// at each of the four levels (blocks in the lists, boxes ticked, the two modes), then the tab of
// the connections sorted by time and by address with suspended rows, and the security journal.
#include "console/dataservers/FicheParametreSecuriteClientServeur.h"
#include "console/dataservers/FrameCP_PanneauControleSecuriteClientServeur.h"
#include "console/dataservers/FrameJournalDesEvenements.h"
#include "console/dataservers/GestionCacheParametresSecurite.h"

#include "CommunProduits/Affichage/drawing/TitreGalerie.h"
#include "CommunProduits/Affichage/forms/GalerieFiches.h"
#include "CommunProduits/Affichage/html/PoliceIcones.h"
#include "CommunProduits/Affichage/skinliste/SkinListe.h"
#include "testing/PageGalerie.h"

#include <QApplication>
#include <QTabWidget>
#include <gtest/gtest.h>
#include <memory>

namespace {

using P = TypeParametreSecuriteClientServeur;
using G = TypeGenreApplicationVelloria;

// Shows the security page over in-memory services, with no server to reach. The cache double hands
// out this settings service and a journal service, both created with it and open to direct
// changes. A page function first fills the service's fields, then calls PageSecurite, which
// refreshes the cache and only then initialises the page on it; values set later would miss that
// refresh. The drawing functions place the pages in a two-column grid whose sizes also give the
// size of the canvas.
class TServiceSecuriteGalerie : public TAvecInterfaces<TObjetInterfacable, IServiceSecuriteServeurTCP>
{
    VW_CLASS(TServiceSecuriteGalerie, TObjetInterfacable)
public:
    TServiceSecuriteGalerie() : inherited(true) {}
    bool GetModePasDeBlackListage() override { return false; }
    bool GetModeBlackListageMachine() override { return false; }
    TArrayIPPosteConnecte GetListePostesConnectes() override { return Postes; }
    TArrayDatesSaturation GetDatesSaturation() override { return {}; }
    int32_t GetNiveauSecurite() override { return Niveau; }
    void GetParametres(TSortie<int32_t> ANiveau, TSortie<bool> AFiltrage, TSortie<bool> AGerer,
                       TSortie<TypeParametreInterdictionApplication> AInterdiction, TSortie<TypePlagesIpBlacklistage> APlages) override
    {
        ANiveau = Niveau;
        AFiltrage = Filtrage;
        AGerer = Gerer;
        AInterdiction = Interdiction;
        APlages = Plages;
    }
    // This setter and those after it ignore their arguments, so nothing the page does while it is
    // built can alter the settings chosen for the picture.
    void SetModePasDeBlackListage(bool) override {}
    void SetModeBlackListageMachine(bool) override {}
    void SetNiveauSecurite(int32_t) override {}
    void SetOptionsSecurite(bool, bool) override {}
    void SetInterdictionApplication(const TypeParametreInterdictionApplication&) override {}
    void SetPlagesIpBlacklistage(const TypePlagesIpBlacklistage&) override {}
    void EffacerBlackList() override {}

    int32_t Niveau = 1;
    bool Filtrage = false;
    bool Gerer = false;
    TypeParametreInterdictionApplication Interdiction;
    // One set of ranges per kind of address, indexed by the enumeration. The braces start them all
    // empty, so a level fills only the kinds it shows.
    TypePlagesIpBlacklistage Plages{};
    TArrayIPPosteConnecte Postes;
};

class TServiceJournalGalerie : public TAvecInterfaces<TObjetInterfacable, IServiceFournisseurJournalEvenements>
{
    VW_CLASS(TServiceJournalGalerie, TObjetInterfacable)
public:
    TServiceJournalGalerie() : inherited(true) {}
    // Ignores the categories asked for: the events below all carry SECURITE. An index other than 0
    // gives an empty string, which agrees with the two navigation flags set to false in the text.
    QString GetJournal(const TTableauOuvert<QString>&, int32_t AIndice) override
    {
        if (AIndice != 0) return {};
        const char* const messages[] = {"Trois échecs d'identification depuis 192.168.10.24 : adresse suspendue 1 minute",
                                        "Saturation UDP : 240 tentatives de connexion par seconde depuis 10.4.0.17",
                                        "Connexion de Marie.Dupont depuis la console d'administration",
                                        "Adresse 172.16.3.9 interdite : connexion refusée"};
        QString t = QStringLiteral("<ROOT><JOURNALPRECEDENT>false</JOURNALPRECEDENT><JOURNALSUIVANT>false</JOURNALSUIVANT><EVENTS>");
        // The nested choice gives statuses 2, 2, 0 and 3 in turn. The minutes are 10, 17, 24 and
        // 31, already two digits, so the date needs no padding; a start below 10 would.
        for (int i = 0; i < 4; ++i)
            t += QStringLiteral("<EVENT><CATEGORIE>SECURITE</CATEGORIE><STATUT>%1</STATUT><MESSAGE>%2</MESSAGE>"
                                "<DATE>2026-12-31T09:%3:00.000+01:00</DATE></EVENT>")
                     .arg(i == 3 ? 3 : i == 2 ? 0 : 2)
                     .arg(QString::fromUtf8(messages[i]))
                     .arg(10 + 7 * i);
        return t + QStringLiteral("</EVENTS></ROOT>");
    }
    QString GetExtractionJournal(const QList<TypeChampDescripteur>&) override { return {}; }
};

class TCacheGalerie : public TGestionCacheParametresSecurite
{
    VW_CLASS(TCacheGalerie, TGestionCacheParametresSecurite)
public:
    TCacheGalerie() : inherited(true) {}
    // Reports that there is no interlocutor, while the two methods below succeed each time with
    // the doubles held by this cache.
    bool TryGetInvocateur(RefPtr<IInterlocuteur>&) override { return false; }
    bool TryGetServiceSecurite(RefPtr<IServiceSecuriteServeurTCP>& AService) override
    {
        // Wraps the raw pointer in a new reference of the interface type, so the caller shares
        // ownership with the cache.
        AService = RefPtr<IServiceSecuriteServeurTCP>(Service.Get());
        return true;
    }
    bool TryGetServiceJournal(RefPtr<IServiceFournisseurJournalEvenements>& AService) override
    {
        AService = RefPtr<IServiceFournisseurJournalEvenements>(Journal.Get());
        return true;
    }
    RefPtr<TServiceSecuriteGalerie> Service{NewObject<TServiceSecuriteGalerie>()};
    RefPtr<TServiceJournalGalerie> Journal{NewObject<TServiceJournalGalerie>()};
};

// Takes a braced list of first and last addresses and fills only the IPv4 part of the result. In
// the calls, the inner braces are the two ends of one range and the outer ones are the list.
TypePlagesIp Plages(std::initializer_list<TypePlageIpv4> APlages)
{
    TypePlagesIp p;
    p.PlagesIpv4 = APlages;
    return p;
}

// Makes one connection row. Rows given the same AOctet share an address and differ by machine
// identifier, which may be empty.
TypeIPPosteConnecte Poste(uint8_t AOctet, const char* AIdentifiant, int32_t AMinutes, bool ASuspendu = false, uint32_t ASuspensions = 0)
{
    TypeIPPosteConnecte p;
    // The explicit length takes exactly three bytes from the literal, and the cast appends AOctet
    // as one raw byte. Without the cast to char the number would not be added as a plain byte of
    // the address.
    p.IP = QByteArray("\xC0\xA8\x0A", 3) + char(AOctet);
    p.IdentifiantMachine = QString::fromUtf8(AIdentifiant);
    p.EnBlackListe = ASuspendu;
    p.NombreSuspension = ASuspensions;
    p.PointBlackList = ASuspendu ? 5 : 1;
    // Turns an age in minutes into a tick in milliseconds: AMinutes = 4 puts the last event 240000
    // ms before now. The age is relative to the run, so the rows keep the same distances from one
    // another.
    p.TickcountDernierEvenement = TickDepuisDemarrageMs() - 60000 * AMinutes;
    return p;
}

// A page of a server of this machine, its times shown, over the given settings.
std::unique_ptr<TFicheParametreSecuriteClientServeur> PageSecurite(TCacheGalerie* ACache, int32_t ALargeur, int32_t AHauteur)
{
    auto page = std::make_unique<TFicheParametreSecuriteClientServeur>(nullptr);
    page->resize(ALargeur, AHauteur);
    // Refreshes the cache before the page is initialised on it, so the fields just set on the
    // service double are what it works from.
    ACache->Actualiser();
    page->Initialiser(ACache, nullptr, nullptr, nullptr,
                      TypeGenresApplication{G::GAV_ServeurHttp, G::GAV_ServiceWeb, G::GAV_ClientEchangeData},
                      QStringLiteral("MFicheParametresSecurite"), false);
    if (page->PanneauControle) page->PanneauControle->ServeurLocal = true;
    return page;
}

constexpr int32_t Largeur = 940;
constexpr int32_t Hauteur = 760;

void PageNiveaux(TCanvas& C)
{
    const char* const titres[4] = {"Niveau 1 (désactivé) : aucune adresse, aucun filtrage",
                                   "Niveau 2 (faible) : un bloc privilégié, adresses contrôlées",
                                   "Niveau 3 (moyen) : filtrage des applications, deux cases",
                                   "Niveau 4 (élevé) : tout contrôler, un bloc interdit"};
    // Each level gets its own cache, so ranges do not leak from one to the next. Some settings
    // build up from a level onwards (n >= 2, n >= 3), while others belong to a single level (n ==
    // 2, n == 4).
    for (int32_t n = 1; n <= 4; ++n) {
        const RefPtr<TCacheGalerie> cache(NewObject<TCacheGalerie>());
        TServiceSecuriteGalerie& s = *cache->Service;
        s.Niveau = n;
        s.Interdiction.FValeur = 2;
        if (n >= 2) s.Plages[size_t(P::ParametreSecurite_AdressePrivilegiee)] = Plages({{{192, 168, 10, 0}, {192, 168, 10, 255}}});
        if (n == 2) s.Plages[size_t(P::ParametreSecurite_AdresseControlee)] = Plages({{{10, 0, 0, 0}, {10, 0, 255, 255}}});
        if (n >= 3) {
            s.Filtrage = true;
            // Adds bits to the 2 set above instead of replacing it: levels 3 and 4 end with 2 | 8
            // | 256 = 266.
            s.Interdiction.FValeur |= 8 | 256;
            // First and last address are the same, which gives a range of a single address.
            s.Plages[size_t(P::ParametreSecurite_AdresseServeurHttp)] = Plages({{{172, 16, 0, 10}, {172, 16, 0, 10}}});
        }
        if (n == 4) {
            s.Gerer = true;
            s.Plages[size_t(P::ParametreSecurite_AdresseInterdite)] = Plages({{{203, 0, 113, 0}, {203, 0, 113, 127}}});
        }
        auto page = PageSecurite(cache.Get(), Largeur, Hauteur);
        // For n = 4 this gives x = 970 and y = 808; the page then ends at 1588, within the canvas
        // height of 1620.
        const int32_t x = 10 + ((n - 1) % 2) * (Largeur + 20);
        const int32_t y = 8 + ((n - 1) / 2) * (Hauteur + 40);
        TitreGalerie(C, x, y, QString::fromUtf8(titres[n - 1]));
        PoserFiche(C, *page, x, y + 20, true);
    }
}

void PageOnglets(TCanvas& C)
{
    const RefPtr<TCacheGalerie> cache(NewObject<TCacheGalerie>());
    cache->Service->Niveau = 3;
    // Ten rows over five addresses, chosen to tell the two sorts apart: three rows share octet 24
    // and three share 52, whose ages 12, 15 and 11 are out of order. The two rows of octet 31 have
    // equal ages, and the last row has past suspensions without being suspended now.
    cache->Service->Postes = {Poste(24, "", 1, true, 3),       Poste(24, "SALLE-INFO-03", 2, true, 3), Poste(24, "SALLE-INFO-07", 4, true, 3),
                              Poste(31, "SECRETARIAT", 6),      Poste(31, "", 6),                        Poste(40, "", 9, true, 1),
                              Poste(52, "CDI-POSTE-1", 12),    Poste(52, "CDI-POSTE-2", 15),            Poste(52, "", 11),
                              Poste(77, "VIE-SCOLAIRE", 21, false, 2)};
    const char* const titres[3] = {"« Voir les connexions » triées par heure", "« Voir les connexions » triées par adresse IP",
                                   "« Journal des évènements de sécurité »"};
    for (int32_t i = 0; i < 3; ++i) {
        auto page = PageSecurite(cache.Get(), Largeur, 560);
        page->PageControlSecurite->setCurrentWidget(i < 2 ? page->TabSheetVoirLesConnexions : page->TabSheetJournalEvenements);
        if (i == 1) {
            // Sets the sort on the column at index 1, its name taken from the same index of the
            // column table. The list is then rebuilt, since it was filled before the sort changed.
            SetNomColonneTri(page->PanneauControle->OkTSortedStringListIPPosteConnecte, 1,
                             QString::fromLatin1(TFrameCP_PanneauControleSecuriteClientServeur::NomsColonnes[1]));
            page->PanneauControle->InitialiserListe();
        }
        // The journal is loaded explicitly, once its tab is the current one; the two pages of
        // connections do not need it.
        if (i == 2) page->FrameJournal->Charger();
        const int32_t x = 10 + (i % 2) * (Largeur + 20);
        const int32_t y = 8 + (i / 2) * (560 + 40);
        TitreGalerie(C, x, y, QString::fromUtf8(titres[i]));
        PoserFiche(C, *page, x, y + 20, true);
    }
}

} // namespace

TEST(GalerieParametresSecurite, WritesTheSettingsAtTheFourLevels)
{
    // Loads the icon font before anything is drawn, so its glyphs can be found. The other test
    // does the same, because either may be run alone.
    ChargerPoliceIcones();
    EcrirePageGalerie(QStringLiteral("galerie_parametres_securite_niveaux"), {2 * Largeur + 40, 2 * Hauteur + 100}, PageNiveaux, 20);
}

TEST(GalerieParametresSecurite, WritesTheConnectionsByTimeAndByAddressAndTheJournal)
{
    ChargerPoliceIcones();
    EcrirePageGalerie(QStringLiteral("galerie_parametres_securite_onglets"), {2 * Largeur + 40, 2 * 560 + 100}, PageOnglets, 20);
}
