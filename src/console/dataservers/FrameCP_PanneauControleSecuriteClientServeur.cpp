#include "console/dataservers/FrameCP_PanneauControleSecuriteClientServeur.h"

#include "CommunProduits/Affichage/boutons/VWStdCtrls.h"
#include "CommunProduits/Affichage/listsupport/GrilleListe.h"
#include "CommunProduits/Affichage/skinliste/SkinListe.h"
#include "console/dataservers/GestionCacheParametresSecurite.h"
#include "core/ResourceString.h"

#include <QDateTime>
#include <algorithm>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <ctime>
#include <vector>

VW_RESOURCESTRING(SPcsDernieres60, "Dernières connexions TCP (60 dernières minutes)");
VW_RESOURCESTRING(SPcsDernieres30, "Dernières connexions TCP (30 dernières minutes)");
VW_RESOURCESTRING(SPcsDernieres10, "Dernières connexions TCP (10 dernières minutes)");
VW_RESOURCESTRING(SPcsAdressesConnectees, "Adresses IP connectées");
VW_RESOURCESTRING(SPcsRafraichir, "Rafraîchir");
VW_RESOURCESTRING(SPcsDebloquer, "Débloquer les IP suspendues");
VW_RESOURCESTRING(SPcsHeure, "Heure");
VW_RESOURCESTRING(SPcsIP, "IP");
VW_RESOURCESTRING(SPcsEtat, "État");
VW_RESOURCESTRING(SPcsNbSusp, "Nb. sus.");
VW_RESOURCESTRING(SPcsHintIP, "Adresse IP");
VW_RESOURCESTRING(SPcsHintEtat, "S : Machine dont l'adresse IP est suspendue, elle n'a momentanément pas accès au serveur");
VW_RESOURCESTRING(SPcsHintNbSusp, "Nombre de suspensions");

int64_t TickDepuisDemarrageMs()
{
    timespec t{};
    clock_gettime(CLOCK_BOOTTIME, &t);
    return int64_t(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

QString TexteHeurePosteConnecte(int64_t ATick, bool AServeurLocal)
{
    if (!AServeurLocal || ATick <= 0) return {};
    const QDateTime moment = QDateTime::currentDateTime().addMSecs(ATick - TickDepuisDemarrageMs());
    return moment.toString(QStringLiteral("HH:mm:ss"));
}

namespace {

constexpr int32_t LargeursColonnes[4] = {94, 240, 54, 68};

QString Titre(int32_t AColonne)
{
    switch (AColonne) {
    case 0: return LoadResString(SPcsHeure);
    case 1: return LoadResString(SPcsIP);
    case 2: return LoadResString(SPcsEtat);
    default: return LoadResString(SPcsNbSusp);
    }
}

QString HintTitre(int32_t AColonne)
{
    switch (AColonne) {
    case 1: return LoadResString(SPcsHintIP);
    case 2: return LoadResString(SPcsHintEtat);
    case 3: return LoadResString(SPcsHintNbSusp);
    default: return {};
    }
}

QString TexteIP(const QByteArray& AOctets)
{
    QString texte;
    return TryAdresseIpEnChaine(AOctets, texte) ? texte : QString();
}

// An address in the order of TXiIPPosteConnecte::ComparerIP (the shorter first, then byte by
// byte) as three integers, and the row's rank among those given, which keeps the rows of one
// address in their given order.
struct TClePosteConnecte
{
    uint32_t Longueur = 0;
    uint64_t Haut = 0;   // bytes 0 to 7, big-endian, zeros past the end
    uint64_t Bas = 0;    // bytes 8 to 15
    uint32_t Rang = 0;

    // False for an address longer than sixteen bytes.
    bool Poser(const QByteArray& AIP, uint32_t ARang)
    {
        if (AIP.size() > 16) return false;
        Longueur = uint32_t(AIP.size());
        Rang = ARang;
        const auto* o = reinterpret_cast<const uint8_t*>(AIP.constData());
        for (uint32_t i = 0; i < 16; ++i) {
            const uint64_t b = i < Longueur ? o[i] : 0u;
            if (i < 8) Haut = (Haut << 8) | b;
            else Bas = (Bas << 8) | b;
        }
        return true;
    }
    bool MemeAdresse(const TClePosteConnecte& A) const { return Longueur == A.Longueur && Haut == A.Haut && Bas == A.Bas; }
    bool operator<(const TClePosteConnecte& A) const
    {
        if (Longueur != A.Longueur) return Longueur < A.Longueur;
        if (Haut != A.Haut) return Haut < A.Haut;
        if (Bas != A.Bas) return Bas < A.Bas;
        return Rang < A.Rang;
    }
};

} // namespace

TInfoColonneOkTSortedStringListIPPosteConnecte::TInfoColonneOkTSortedStringListIPPosteConnecte(
    TVWSkinListe* AListe, TFrameCP_PanneauControleSecuriteClientServeur* AFrame, int32_t AColonne)
    : TVWInfoColonneClientGraphique(ParNom{}, AListe, {},
                                    QString::fromLatin1(TFrameCP_PanneauControleSecuriteClientServeur::NomsColonnes[AColonne]),
                                    LargeursColonnes[AColonne], HintTitre(AColonne)),
      FFrame(AFrame), FColonne(AColonne)
{
    Autorisee = true;
}

void TInfoColonneOkTSortedStringListIPPosteConnecte::DessinerCellule(int32_t, int32_t ARow, TRect& ARect, TListOkTDrawState AState)
{
    if (!Liste() || !FFrame) return;
    const int32_t rang = ARow - Liste()->FixedRows();
    if (rang < 0) return;
    const auto c = FFrame->Cellule(rang, FColonne);
    TFontStyles style;
    if (c.Gras) style.Inclure(TFontStyle::fsBold);
    if (c.Italique) style.Inclure(TFontStyle::fsItalic);
    TRect r;
    const TAlignment alignement = FColonne >= 2 ? TAlignment::taCenter : TAlignment::taLeftJustify;
    Liste()->Dessin().DrawStdCell(r, ARect, c.Texte, AState, alignement, style, c.FondRouge ? clRed : clNone, TBrushStyle::bsSolid,
                                  TVerticalAlignment::taVerticalCenter, c.Rouge ? int32_t(clRed) : -1);
}

void TInfoColonneOkTSortedStringListIPPosteConnecte::DessinerCelluleTitre(int32_t, int32_t, TRect& ARect, TListOkTDrawState)
{
    if (!Liste()) return;
    TRect r;
    Liste()->Dessin().DrawTitle(r, ARect, Titre(FColonne), QString());
}

TFrameCP_PanneauControleSecuriteClientServeur::TFrameCP_PanneauControleSecuriteClientServeur(QWidget* AOwner)
    : inherited(AOwner), Table(NewObject<TXiIPPosteConnecte>())
{
    setObjectName(QStringLiteral("TFrameCP_PanneauControleSecuriteClientServeur"));
    auto* colonne = new QVBoxLayout(Contenu());
    colonne->setContentsMargins(4, 4, 4, 4);
    auto* haut = new QHBoxLayout();
    LabelDerniereConnexion = new QLabel(Contenu());
    LabelDerniereConnexion->setObjectName(QStringLiteral("LabelDerniereConnexion"));
    QFont gras = LabelDerniereConnexion->font();
    gras.setBold(true);
    LabelDerniereConnexion->setFont(gras);
    haut->addWidget(LabelDerniereConnexion, 1);
    OkTSpeedButtonRafraichir = new TVWButton(Contenu());
    OkTSpeedButtonRafraichir->setObjectName(QStringLiteral("OkTSpeedButtonRafraichir"));
    OkTSpeedButtonRafraichir->SetCaption(LoadResString(SPcsRafraichir));
    OkTSpeedButtonRafraichir->OnClick = TNotifyEvent::De<&TFrameCP_PanneauControleSecuriteClientServeur::OkTSpeedButtonRafraichirClick>(this);
    haut->addWidget(OkTSpeedButtonRafraichir);
    colonne->addLayout(haut);
    LabelIPPosteConnecte = new QLabel(LoadResString(SPcsAdressesConnectees), Contenu());
    LabelIPPosteConnecte->setObjectName(QStringLiteral("LabelIPPosteConnecte"));
    colonne->addWidget(LabelIPPosteConnecte);
    OkTSortedStringListIPPosteConnecte = new TVWSkinListe(Contenu());
    OkTSortedStringListIPPosteConnecte->setObjectName(QStringLiteral("OkTSortedStringListIPPosteConnecte"));
    OkTSortedStringListIPPosteConnecte->SetFixedCols(0);
    OkTSortedStringListIPPosteConnecte->SetFixedRows(1);
    OkTSortedStringListIPPosteConnecte->SetNombreTris(1);
    OkTSortedStringListIPPosteConnecte->SurTrierColonnes = [this](QObject*, const QList<int32_t>&) { InitialiserListe(); };
    colonne->addWidget(OkTSortedStringListIPPosteConnecte, 1);
    auto* bas = new QHBoxLayout();
    bas->addStretch(1);
    VWbsSkinButtonViderListeIPSuspendues1 = new TVWButton(Contenu());
    VWbsSkinButtonViderListeIPSuspendues1->setObjectName(QStringLiteral("VWbsSkinButtonViderListeIPSuspendues1"));
    VWbsSkinButtonViderListeIPSuspendues1->SetCaption(LoadResString(SPcsDebloquer));
    VWbsSkinButtonViderListeIPSuspendues1->OnClick =
        TNotifyEvent::De<&TFrameCP_PanneauControleSecuriteClientServeur::VWbsSkinButtonViderListeIPSuspendues1Click>(this);
    bas->addWidget(VWbsSkinButtonViderListeIPSuspendues1);
    colonne->addLayout(bas);
    InitialiserListe();
}

TFrameCP_PanneauControleSecuriteClientServeur::~TFrameCP_PanneauControleSecuriteClientServeur() = default;

void TFrameCP_PanneauControleSecuriteClientServeur::ChargerDepuisCache(TGestionCacheParametresSecurite* ACache)
{
    if (!ACache) return;
    int32_t niveau = 0;
    bool filtrage = false, interdiction = false;
    TypeParametreInterdictionApplication applications;
    TypePlagesIpBlacklistage plages;
    ACache->GetParametres(niveau, filtrage, interdiction, applications, plages);
    NiveauSecurite = niveau;
    RemplirTable(ACache->GetListePostesConnectes());
    InitialiserListe();
}

void TFrameCP_PanneauControleSecuriteClientServeur::RemplirTable(const TArrayIPPosteConnecte& ARows)
{
    Table->Vider();
    // The rows are chosen before any is created: deleting an anonymous row afterwards costs a
    // deletion in each of the four orders (thousands of them on a busy server). The addresses
    // are grouped by keys compared as integers; the machines of one address, few, are put in
    // the main order by insertion, which also finds those the main order would refuse.
    // the ranks of the rows by address (in the given order for one address), and where each
    // address's rows end
    std::vector<uint32_t> rangs;
    std::vector<size_t> fins;
    rangs.reserve(size_t(ARows.size()));
    if (std::all_of(ARows.begin(), ARows.end(), [](const TypeIPPosteConnecte& P) { return P.IP.size() == 4; })) {
        // four bytes each, the usual case. The rows of one address mostly follow each other:
        // their runs are sorted, each as one integer (the address above the run's rank), rather
        // than every row; the runs of one address then come in their given order.
        const auto adresse = [&](qsizetype i) {
            const auto* o = reinterpret_cast<const uint8_t*>(ARows[i].IP.constData());
            return uint32_t(o[0]) << 24 | uint32_t(o[1]) << 16 | uint32_t(o[2]) << 8 | o[3];
        };
        std::vector<uint32_t> debuts;   // of the runs, in the given order
        std::vector<uint64_t> suites;
        for (qsizetype i = 0; i < ARows.size(); ++i) {
            const uint32_t ip = adresse(i);
            if (i > 0 && ip == adresse(i - 1)) continue;
            suites.push_back(uint64_t(ip) << 32 | debuts.size());
            debuts.push_back(uint32_t(i));
        }
        debuts.push_back(uint32_t(ARows.size()));
        std::sort(suites.begin(), suites.end());
        for (size_t k = 0; k < suites.size(); ++k) {
            if (k > 0 && (suites[k] >> 32) != (suites[k - 1] >> 32)) fins.push_back(rangs.size());
            const auto s = uint32_t(suites[k]);
            for (uint32_t r = debuts[s]; r < debuts[s + 1]; ++r) rangs.push_back(r);
        }
    } else {
        std::vector<TClePosteConnecte> cles;
        cles.reserve(size_t(ARows.size()));
        for (qsizetype i = 0; i < ARows.size(); ++i) {
            TClePosteConnecte c;
            if (!c.Poser(ARows[i].IP, uint32_t(i))) {
                RemplirTableParSuppressions(ARows);
                return;
            }
            cles.push_back(c);
        }
        std::sort(cles.begin(), cles.end());
        for (size_t i = 0; i < cles.size(); ++i) {
            if (i > 0 && !cles[i].MemeAdresse(cles[i - 1])) fins.push_back(i);
            rangs.push_back(cles[i].Rang);
        }
    }
    if (!rangs.empty()) fins.push_back(rangs.size());
    constexpr size_t MaxInsertion = 8;
    const auto comparer = [](const TypeIPPosteConnecte* A, const TypeIPPosteConnecte* B) {
        return TXiIPPosteConnecte::ComparerIdentifiantMachine(A->IdentifiantMachine, B->IdentifiantMachine);
    };
    // the rows of an address lie anywhere in the given list: those of the addresses a little
    // further on are asked for ahead, row then name, so that they are there when reached
    const auto annoncer = [&](size_t i) {
        if (i + 16 < rangs.size()) __builtin_prefetch(&ARows[qsizetype(rangs[i + 16])]);
        if (i + 8 < rangs.size()) __builtin_prefetch(ARows[qsizetype(rangs[i + 8])].IdentifiantMachine.constData());
    };
    std::vector<const TypeIPPosteConnecte*> machines;
    size_t debut = 0;
    for (const size_t fin : fins) {
        machines.clear();
        if (fin - debut <= MaxInsertion) {
            for (size_t i = debut; i < fin; ++i) {
                annoncer(i);
                const TypeIPPosteConnecte* p = &ARows[qsizetype(rangs[i])];
                // from the last: the row goes after the first machine it does not precede; one
                // it equals was given before it, and the main order keeps the first
                size_t place = machines.size();
                bool egal = false;
                while (place > 0) {
                    const int32_t r = comparer(p, machines[place - 1]);
                    if (r == 0) egal = true;
                    if (r >= 0) break;
                    --place;
                }
                if (!egal) machines.insert(machines.begin() + std::ptrdiff_t(place), p);
            }
        } else {
            // many machines behind one address: sorted, then those equal to the one before
            // them dropped (the sort keeps equal machines in their given order)
            for (size_t i = debut; i < fin; ++i) {
                annoncer(i);
                machines.push_back(&ARows[qsizetype(rangs[i])]);
            }
            std::stable_sort(machines.begin(), machines.end(), [&](const TypeIPPosteConnecte* A, const TypeIPPosteConnecte* B) {
                return comparer(A, B) < 0;
            });
            size_t j = 0;
            for (size_t i = 0; i < machines.size(); ++i)
                if (j == 0 || comparer(machines[i], machines[j - 1]) != 0) machines[j++] = machines[i];
            machines.resize(j);
        }
        // an anonymous row goes when exactly one named machine shares its address
        if (machines.size() == 2)
            std::erase_if(machines, [](const TypeIPPosteConnecte* p) { return p->IdentifiantMachine.isEmpty(); });
        // created in the main order while the address's rows are at hand, each row lands
        // after the previous one: one comparison instead of a search of the whole order per
        // row (a search reads rows all over the memory)
        for (const TypeIPPosteConnecte* p : machines)
            if (!Table->Creer(*p)) {
                // refused by a hook: the table's own operations decide
                RemplirTableParSuppressions(ARows);
                return;
            }
        debut = fin;
    }
}

void TFrameCP_PanneauControleSecuriteClientServeur::RemplirTableParSuppressions(const TArrayIPPosteConnecte& ARows)
{
    Table->Vider();
    // created in the main order, each row lands after the previous one: one comparison instead
    // of a search of the whole order per row (tens of thousands of stations)
    std::vector<const TypeIPPosteConnecte*> rangees;
    rangees.reserve(size_t(ARows.size()));
    for (const TypeIPPosteConnecte& p : ARows) rangees.push_back(&p);
    std::stable_sort(rangees.begin(), rangees.end(), [](const TypeIPPosteConnecte* A, const TypeIPPosteConnecte* B) {
        if (const int32_t r = TXiIPPosteConnecte::ComparerIP(A->IP, B->IP)) return r < 0;
        return TXiIPPosteConnecte::ComparerIdentifiantMachine(A->IdentifiantMachine, B->IdentifiantMachine) < 0;
    });
    for (const TypeIPPosteConnecte* p : rangees) Table->Creer(*p);
    // an anonymous row goes when exactly one named machine shares its address: the rows of an
    // address follow each other in the main order
    QList<uint32_t> aSupprimer;
    const TArray<uint32_t> numeros = Table->GetOrdre(OrdreIPPosteConnecte::Principal)->TousLesNumeros();
    for (int32_t debut = 0, n = numeros.Length(); debut < n;) {
        const QByteArray& ip = Table->Valeurs(numeros[debut]).IP;
        int32_t fin = debut + 1;
        while (fin < n && Table->Valeurs(numeros[fin]).IP == ip) ++fin;
        if (fin - debut == 2)
            for (int32_t i = debut; i < fin; ++i)
                if (Table->Valeurs(numeros[i]).IdentifiantMachine.isEmpty()) aSupprimer << numeros[i];
        debut = fin;
    }
    for (uint32_t n : aSupprimer) Table->SupprimerArticle(n);
}

int32_t TFrameCP_PanneauControleSecuriteClientServeur::NombreEnregistremenIPDansListeIPPosteConnecte(const TypeIPPosteConnecte& ARow) const
{
    return Table->GetOrdre(OrdreIPPosteConnecte::Principal)->GetNumeros(ARow, 1).Length();
}

void TFrameCP_PanneauControleSecuriteClientServeur::ActualiserTitre()
{
    switch (NiveauSecurite) {
    case 1: LabelDerniereConnexion->setText(LoadResString(SPcsDernieres60)); break;
    case 2:
    case 3: LabelDerniereConnexion->setText(LoadResString(SPcsDernieres30)); break;
    case 4: LabelDerniereConnexion->setText(LoadResString(SPcsDernieres10)); break;
    default: break;
    }
}

void TFrameCP_PanneauControleSecuriteClientServeur::InitialiserListe()
{
    ActualiserTitre();
    const QString tri = OkTSortedStringListIPPosteConnecte->NomColonneTri(1);
    if (tri == QLatin1String(NomsColonnes[1])) IndexTri = 2;
    else if (tri == QLatin1String(NomsColonnes[2])) IndexTri = 3;
    else if (tri == QLatin1String(NomsColonnes[3])) IndexTri = 4;
    else {
        IndexTri = 1;
        if (tri != QLatin1String(NomsColonnes[0])) SetNomColonneTri(OkTSortedStringListIPPosteConnecte, 1, QString::fromLatin1(NomsColonnes[0]));
    }
    OkTSortedStringListIPPosteConnecte->ViderColonnes();
    for (int32_t c = 0; c < 4; ++c) new TInfoColonneOkTSortedStringListIPPosteConnecte(OkTSortedStringListIPPosteConnecte, this, c);
    OkTSortedStringListIPPosteConnecte->AppliquerColonnes();
    OkTSortedStringListIPPosteConnecte->AffecterNombreLignes(Table->NbArticles(), 0, 0);
    OkTSortedStringListIPPosteConnecteResize();
    OkTSortedStringListIPPosteConnecte->Invalidate();
}

QList<TypeIPPosteConnecte> TFrameCP_PanneauControleSecuriteClientServeur::Lignes() const
{
    QList<TypeIPPosteConnecte> r;
    auto* ordre = Table->GetOrdre(IndexTri);
    if (!ordre) return r;
    const TArray<uint32_t> numeros = ordre->TousLesNumeros();
    const int32_t nb = numeros.Length();
    r.reserve(nb);
    // an order but the main one reads the table's rows out of place: each row is asked for
    // ahead, then the texts it shares with the copy (their counts change)
    for (int32_t i = 0; i < nb; ++i) {
        if (i + 16 < nb) __builtin_prefetch(Table->ValeursDe(numeros[i + 16]));
        if (i + 8 < nb) {
            auto& p = const_cast<TypeIPPosteConnecte&>(Table->Valeurs(numeros[i + 8]));
            __builtin_prefetch(p.IP.data_ptr().d_ptr(), 1);
            __builtin_prefetch(p.IdentifiantMachine.data_ptr().d_ptr(), 1);
        }
        r << Table->Valeurs(numeros[i]);
    }
    return r;
}

TFrameCP_PanneauControleSecuriteClientServeur::TypeCellule TFrameCP_PanneauControleSecuriteClientServeur::Cellule(int32_t ARang,
                                                                                                                int32_t AColonne) const
{
    TypeCellule c;
    auto* ordre = Table->GetOrdre(IndexTri);
    if (!ordre) return c;
    // by position: a painted cell must not copy the whole order (10,000 addresses and more)
    if (ARang < 0 || ARang >= ordre->Nombre()) return c;
    const TypeIPPosteConnecte& p = Table->Valeurs(ordre->NumeroAPosition(ARang + 1));
    const QString ip = TexteIP(p.IP);
    switch (AColonne) {
    case 0: c.Texte = TexteHeurePosteConnecte(p.TickcountDernierEvenement, ServeurLocal); break;
    case 1:
        if (IndexTri == 2) {
            if (p.IdentifiantMachine.isEmpty()) {
                c.Texte = ip;
                c.Gras = true;
            } else if (NombreEnregistremenIPDansListeIPPosteConnecte(p) == 1) {
                c.Texte = ip + QStringLiteral(" - ") + p.IdentifiantMachine;
            } else {
                c.Texte = QStringLiteral("   ") + p.IdentifiantMachine + QStringLiteral(" (") + ip + u')';
                c.Italique = true;
            }
        } else {
            c.Texte = p.IdentifiantMachine.isEmpty() ? ip : ip + QStringLiteral(" - ") + p.IdentifiantMachine;
        }
        break;
    case 2:
        if (p.EnBlackListe) {
            c.Texte = QStringLiteral("S");
            c.FondRouge = true;
        }
        break;
    case 3:
        if (p.NombreSuspension > 0) {
            c.Texte = ModeDebug ? QStringLiteral("%1 (%2)").arg(p.NombreSuspension).arg(p.PointBlackList) : QString::number(p.NombreSuspension);
            c.Rouge = true;
        } else if (ModeDebug) {
            c.Texte = QStringLiteral("(%1)").arg(p.PointBlackList);
        }
        break;
    default: break;
    }
    return c;
}

void TFrameCP_PanneauControleSecuriteClientServeur::AfficherListe(bool AAffiche)
{
    OkTSortedStringListIPPosteConnecte->setVisible(AAffiche);
}

void TFrameCP_PanneauControleSecuriteClientServeur::OkTSpeedButtonRafraichirClick(QObject*)
{
    AfficherListe(false);
    if (SurRafraichir) SurRafraichir();
    AfficherListe(true);
}

void TFrameCP_PanneauControleSecuriteClientServeur::VWbsSkinButtonViderListeIPSuspendues1Click(QObject*)
{
    if (SurViderListeIPSuspendues) SurViderListeIPSuspendues();
    OkTSpeedButtonRafraichirClick();
}

void TFrameCP_PanneauControleSecuriteClientServeur::OkTSortedStringListIPPosteConnecteResize()
{
    TVelloriaListe* grille = OkTSortedStringListIPPosteConnecte->Liste();
    if (!grille || grille->ColCount() < 4) return;
    int32_t autres = 0;
    for (int32_t c = 0; c < 4; ++c)
        if (c != 1) autres += grille->ColWidth(c);
    const int32_t place = OkTSortedStringListIPPosteConnecte->width() - OkTSortedStringListIPPosteConnecte->GetLargeurHorsColonnes() - autres;
    if (place > 60) grille->SetColWidths(1, place);
}

void TFrameCP_PanneauControleSecuriteClientServeur::resizeEvent(QResizeEvent* AEvent)
{
    inherited::resizeEvent(AEvent);
    OkTSortedStringListIPPosteConnecteResize();
}
