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
    for (uint32_t n : ordre->TousLesNumeros()) r << Table->Valeurs(n);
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
