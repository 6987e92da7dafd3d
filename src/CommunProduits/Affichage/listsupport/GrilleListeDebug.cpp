// What the grid tells the developers: its debug commands (the paint-structure spy, the most
// complex cell), its description (fixed counts, the columns, the groups) and the debug hint of
// a cell. Every value taken from columns, rows or groups is encoded for HTML: titles and texts
// come from the data and would otherwise put their own markup into the tool and the hint.
#include "CommunProduits/Affichage/listsupport/GrilleListe.h"

#include "CommunProduits/Affichage/drawing/OrnaFontCodes.h"
#include "CommunProduits/Affichage/listsupport/VWDrawControls.h"
#include "core/Format.h"
#include "database/IndexXi.h"

#include <QHash>
#include <QPointer>
#include <cxxabi.h>
#include <cstdlib>
#include <iterator>
#include <typeinfo>

namespace {

QString Html(const QString& ATexte) { return TexteVersHTML(ATexte); }

QString Booleen(bool A) { return A ? QStringLiteral("True") : QStringLiteral("False"); }

// The C++ class name of an object, without its namespaces.
template <typename T>
QString NomClasseObjet(const T& AObjet)
{
    const char* brut = typeid(AObjet).name();
    int etat = 0;
    char* lisible = abi::__cxa_demangle(brut, nullptr, nullptr, &etat);
    QString nom = QString::fromLatin1(etat == 0 && lisible ? lisible : brut);
    std::free(lisible);
    const qsizetype fin = nom.lastIndexOf(QStringLiteral("::"));
    if (fin >= 0) nom = nom.mid(fin + 2);
    return nom;
}

QString BaliseBouton(const TDrawButton* ABouton)
{
    if (!ABouton) return {};
    return InfoCharVersBalise(ABouton->Glyphe(), QString(), 0, QString(), QString());
}

QString CellulesBoutons(const TDrawButton* APopup, const TDrawButton* AAction, const TDrawButton* AParametre)
{
    return Format(QStringLiteral("<td>%s</td><td>%s</td><td>%s</td>"),
                  {BaliseBouton(APopup), BaliseBouton(AAction), BaliseBouton(AParametre)});
}

QString EnteteSection(const QString& ATitre)
{
    // the grey darkened just enough for the white heading to read at 4.5 (on gray: 3.95)
    return QStringLiteral("<tr><th colspan=\"2\" style=\"font-weight: bold; background-color: #767676; color: white;\">")
           + ATitre + QStringLiteral("</th></tr>");
}

QString LigneSection(const QString& ALibelle, const QString& AValeur)
{
    return Format(QStringLiteral("<tr>%s</tr>"), {Format(QStringLiteral("<td>%s</td><td>%s</td>"), {ALibelle, AValeur})});
}

QString NomForme(TypeCharShape AForme)
{
    static const char* const noms[] = {"csInvalid", "csRect",   "csFixedRect", "csRoundRect", "csLosange", "csCircle",
                                       "csTriangle", "csFicheT", "csPentagon",  "csHexagon",   "csOctogon"};
    const auto i = size_t(AForme);
    return i < std::size(noms) ? QString::fromLatin1(noms[i]) : QString::number(i);
}

}   // namespace

// The name of a glyph's code point, as the developers' tools show it.
QString DescriptionGlyphe(TypeCodeChar ACode)
{
    static const QHash<TypeCodeChar, QString> noms = [] {
        QHash<TypeCodeChar, QString> h;
        for (const TGlypheNomme& g : ListeGlyphesOrnaFont()) h.insert(g.Code, g.Nom);
        return h;
    }();
    const QString hex = QStringLiteral("U+") + QString::number(uint32_t(ACode), 16).toUpper().rightJustified(4, u'0');
    const QString nom = noms.value(ACode);
    return nom.isEmpty() ? hex : nom + QStringLiteral(" (") + hex + QLatin1Char(')');
}

// ---------------------------------------------------------------- commands

bool TVelloriaListe::EspionPeinturesActif() { return TDessinCellules::EspionStructure(); }

TDbgCommandList TVelloriaListe::GetCommandesDebug()
{
    TDbgCommandList liste;
    const auto espion = TDbgCommand::TCmdProc::De<&TVelloriaListe::ExecuterCommandeEspion>(this);
    liste.AddCommand(QStringLiteral("Activer espion structure peintures"), espion, 1, nullptr);
    liste.AddCommand(QStringLiteral("Désactiver espion structure peintures"), espion, 0, nullptr);
    liste.AddCommand(QStringLiteral("ClampInView pire cellule"),
                     TDbgCommand::TCmdProc::De<&TVelloriaListe::ExecuterCommandePireCellule>(this), 0, nullptr);
    return liste;
}

void TVelloriaListe::ExecuterCommandeEspion(const TDbgCommand& ACommande)
{
    TDessinCellules::SetEspionStructure(ACommande.Tag > 0);
    InvaliderListe();
    RepeindreSynchrone();
}

void TVelloriaListe::ExecuterCommandePireCellule(const TDbgCommand&)
{
    TDessinCellules::SetEspionStructure(true);
    FDessin->ReinitialiserPireCellule();
    // The copy menu of the owner paints every cell with the spy on, which finds the cell that
    // needs the most drawing procedures.
    const QPointer<TVelloriaListe> garde(this);
    FOwner->AfficherBoutonExportEtCliquer();
    // The menu's loop lets the screen close meanwhile.
    if (!garde) return;
    const TListCoord pire = FDessin->CelluleMaxLabels();
    if (pire.X < 0 || pire.Y < 0) return;
    ClampInView(pire);
    if (pire.Y >= FFixedRows) {
        AffecterLignesSelectionnees(TypeEnsemble<uint32_t>{uint32_t(pire.Y - FFixedRows + 1)});
    }
}

// ---------------------------------------------------------------- description

QString TVelloriaListe::TableColonnesDebug(const QList<TAbstractInfoColonne*>& AColonnes, bool AAvecRect,
                                           int32_t& ARang) const
{
    if (AColonnes.isEmpty()) return {};
    QString r = QStringLiteral("<table border=\"1\"><tr><th>Rang</th><th>Numero</th><th>Nom</th><th>Long</th>"
                               "<th>Court</th><th>DPI96</th><th>Largeur</th><th>LuePersistance</th>"
                               "<th>TInfoColonne</th><th>BtnPop</th><th>BtnAct</th><th>BtnPrm</th><th>Rect</th></tr>");
    for (TAbstractInfoColonne* c : AColonnes) {
        QString style = c->ToujoursVisible ? QStringLiteral("color: red;") : QString();
        TListOkTDrawState etat;
        if (ARang - 1 < FFixedCols) {
            etat = TListOkTDrawState{TOkTDrawState::gdFixed};
            if (style.isEmpty())
                style = Format(QStringLiteral("color: %s;"),
                               {CouleurVersHTML(FDessin->CouleurPoliceCellule(etat, 0))});
        }
        r += Format(QStringLiteral("<tr style=\"%sbackground-color: %s;\">"),
                    {style, CouleurVersHTML(FDessin->CouleurFondCellule(etat))});
        QString classe = NomClasseObjet(*c);
        const qsizetype i = classe.indexOf(QStringLiteral("TInfoColonne"), 0, Qt::CaseInsensitive);
        if (i >= 0) classe.remove(i, 12);
        const auto* ic = dynamic_cast<const TInfoColonne*>(c);
        r += Format(QStringLiteral("<td>%d</td><td>%d</td><td>%s</td><td>%s</td><td>%s</td><td>%d</td><td>%d</td>"
                                   "<td>%s</td><td>%s</td>"),
                    {ARang, c->Numero, Html(c->Nom), Html(c->TitreLong), Html(c->TitreCourt), c->LargeurDefautDPI96(),
                     c->Largeur, Booleen(c->LargeurLuePersistance()), Html(classe)});
        r += ic ? CellulesBoutons(ic->BtnTitlePopupMenu(), ic->BtnTitleAction(), ic->BtnTitleParametre())
                : CellulesBoutons(nullptr, nullptr, nullptr);
        r += AAvecRect ? Format(QStringLiteral("<td>%s</td>"), {RectVersTexteDebug(c->DisplayRect())})
                       : QStringLiteral("<td>Null</td>");
        r += QStringLiteral("</tr>");
        ++ARang;
    }
    return r + QStringLiteral("</table>");
}

QString TVelloriaListe::TableGroupesDebug() const
{
    QString r = QStringLiteral("<table border=\"1\"><caption>Groupes de colonnes</caption><tr><th>ID</th><th>Titre</th>"
                               "<th>Rect</th><th>BtnPop</th><th>BtnAct</th><th>BtnPrm</th><th>NomsColonnes</th>"
                               "<th>Row</th></tr>");
    for (const TGroupeColonne& g : FGroupesColonnes) {
        QString style;
        QString rect = RectVersTexteDebug(g.Rect);
        if (!g.PeintureOk) {
            style = QStringLiteral("color: red; font-weight: bold;");
            rect += g.Rect.Width() > 0 ? QStringLiteral("<br/>DessinerCelluleTitre à éradiquer")
                                       : QStringLiteral("Groupe non appliqué<br/>peinture écrasée");
        }
        QString noms;
        for (const QString& n : g.NomsColonnes) noms += Html(n) + QStringLiteral("<br />");
        r += Format(QStringLiteral("<tr style=\"%s\"><td>%d</td><td>%s</td><td>%s</td>%s<td>%s</td><td>%d</td></tr>"),
                    {style, g.ID, Html(g.Titre), rect, CellulesBoutons(g.BtnPopup, g.BtnAction, g.BtnParametres), noms,
                     g.Row});
    }
    return r + QStringLiteral("</table>");
}

std::unique_ptr<TypeDicoDebug> TVelloriaListe::GetInfosDebug()
{
    auto d = std::make_unique<TypeDicoDebug>();
    d->AppendOrSetValueDbg(TypeDebugGenerique::dgInfos, Format(QStringLiteral("FixedCols: %d"), {FFixedCols}));
    d->AppendOrSetValueDbg(TypeDebugGenerique::dgInfos, Format(QStringLiteral("FixedRows: %d"), {FFixedRows}));
    if (FColCount == 0) {
        d->AppendOrSetValueDbg(TypeDebugGenerique::dgInfos, QStringLiteral("Aucune colonne"));
    } else if (FToutesColonnes.Count() > 0) {
        int32_t rang = 1;
        QList<TAbstractInfoColonne*> affichees, cachees;
        for (int32_t i = 0; i < FColonnesAffichees.Count(); ++i) affichees.append(FColonnesAffichees.Items(i));
        for (int32_t i = 0; i < FToutesColonnes.Count(); ++i)
            if (!affichees.contains(FToutesColonnes.Items(i))) cachees.append(FToutesColonnes.Items(i));
        QString texte = QStringLiteral("Triées visibles<br>") + TableColonnesDebug(affichees, true, rang);
        texte += QStringLiteral("Triées toutes<br>") + TableColonnesDebug(cachees, false, rang);
        d->AppendOrSetValueDbg(TypeDebugGenerique::dgInfosColonnes, texte);
    } else {
        d->AppendOrSetValueDbg(TypeDebugGenerique::dgRecommande,
                               QStringLiteral("<div style=\"color: red; font-weight: bold;\">Liste codée sans InfoColonnes !</div>"));
    }
    if (!FGroupesColonnes.isEmpty()) d->AppendOrSetValueDbg(TypeDebugGenerique::dgInfosColonnes, TableGroupesDebug());
    InvaliderListe();
    RepeindreSynchrone();
    return d;
}

// ---------------------------------------------------------------- debug hint of a cell

QString TVelloriaListe::HintDebugCellule(const QString& AHint, int32_t X, int32_t Y)
{
    const TListCoord cell = MouseCoord(X, Y);
    QString texte = AHint;
    if (EstChaineHTML(texte)) {
        int32_t n = 0;
        LireMarqueChaineHTML(texte, n, 0);
    } else {
        texte = TexteVersHTMLAvecSauts(texte);
    }
    if (texte.isEmpty()) texte = QStringLiteral("<i>Pas de hint sur place suffisante</i>");

    QString table = QStringLiteral("<table style=\"border: 1px black solid; font-family: courier new; margin-top: 12px;\">");
    TAbstractInfoColonne* colonne = cell.X >= 0 ? ColonneAffichee(cell.X) : nullptr;
    if (colonne && cell.Y >= 0) {
        const int32_t rang = cell.Y - FFixedRows + 1;
        table += EnteteSection(QStringLiteral("Info colonne"));
        table += LigneSection(QStringLiteral("ClassName"), Html(NomClasseObjet(*colonne)));
        table += LigneSection(QStringLiteral("Nom"), Html(colonne->Nom));
        table += LigneSection(QStringLiteral("Titre Long"), Html(colonne->TitreLong));
        table += LigneSection(QStringLiteral("Titrel Court"), Html(colonne->TitreCourt));
        table += EnteteSection(QStringLiteral("DrawCell"));
        table += LigneSection(QStringLiteral("Coord"), Format(QStringLiteral("Col %d, Row %d"), {cell.X, cell.Y}));
        table += LigneSection(QStringLiteral("Rang"), QString::number(rang));
        if (FInterfaceurListe) {
            table += EnteteSection(QStringLiteral("Interfaceur liste"));
            if (TIndexXi* index = FInterfaceurListe->GetIndexTri()) {
                table += LigneSection(QStringLiteral("Numero"), QString::number(rang >= 1 ? index->NumeroAPosition(rang) : 0));
                table += LigneSection(QStringLiteral("GestionParente"), Booleen(FInterfaceurListe->GetAffichageArbre()));
            } else {
                table += LigneSection(QStringLiteral("<span style=\"color: red;\">SansIndexAffichage</span>"), QString());
            }
        }
        TypeInfoCumul cumul;
        TypeInfosCell infos;
        const bool surCumul = cell.Y >= FFixedRows && GetInfoCumulCellule(cell.X, cell.Y, cumul, infos);
        if (surCumul) {
            table += EnteteSection(QStringLiteral("Info cumuls"));
            table += LigneSection(QStringLiteral("Level/LevelMax"), Format(QStringLiteral("%d/%d"), {cumul.FLevel, cumul.FLevelMax}));
            table += LigneSection(QStringLiteral("DessinCumul"), NomValeur(cumul.DessinCumul));
            if (!cumul.Texte.isEmpty()) {
                if (infos.Initialized())
                    table += LigneSection(QStringLiteral("<span style=\"color: red;\">Texte + InfosCell ??\?</span>"), Html(cumul.Texte));
                else
                    table += LigneSection(QStringLiteral("Texte"), Html(cumul.Texte));
            }
        }
        if (!infos.Initialized() && !GetInfosCellule(cell.X, cell.Y, CellRect(cell.X, cell.Y, true), infos))
            table += LigneSection(QStringLiteral("DessinerCellule"), QString());
        if (infos.Initialized()) {
            table += EnteteSection(QStringLiteral("Info Cells"));
            table += LigneSection(QStringLiteral("TypeInfoCell"), NomValeur(infos.FDrawCell));
            table += LigneSection(QStringLiteral("ToString"), Html(infos.ToString(TypeInfoCellExport::iceDefault)));
            const auto element = [](const TElementInfo& E) -> QString {
                switch (E.FKind) {
                case TElementInfoKind::pkOrna: return DescriptionGlyphe(E.FInfoChar.FCodeChar) + QStringLiteral(", ");
                case TElementInfoKind::pkShapeEF:
                    return NomForme(E.FInfoShape.FShape) + u' ' + DescriptionGlyphe(E.FInfoChar.FCodeChar) + QStringLiteral(", ");
                case TElementInfoKind::pkShapeTxt:
                    return NomForme(E.FInfoShape.FShape) + u' ' + E.FInfoShape.FText + QStringLiteral(", ");
                case TElementInfoKind::pkPng: return E.FText + QStringLiteral(", ");
                case TElementInfoKind::pkDrawCtrl:
                    return (E.FDrawCtrl ? E.FDrawCtrl->ClassName() : QString()) + QStringLiteral(", ");
                default: return {};
                }
            };
            const auto elements = [&](const TElementInfos& AListe) {
                QString r;
                for (const TElementInfo& e : AListe) r += element(e);
                return r;
            };
            const QString seul = element(infos.FSingleElementInfo);
            if (!seul.isEmpty()) table += LigneSection(QStringLiteral("ElementInfo"), Html(seul));
            const QString gauche = elements(infos.FLeftElementInfos);
            if (!gauche.isEmpty()) table += LigneSection(QStringLiteral("EltsInfosLeft"), Html(gauche));
            const QString centre = elements(infos.FCenterElementInfos);
            if (!centre.isEmpty()) table += LigneSection(QStringLiteral("EltsInfosCenter"), Html(centre));
            const QString droite = elements(infos.FRightElementInfos);
            if (!droite.isEmpty()) table += LigneSection(QStringLiteral("EltsInfosRight"), Html(droite));
            if (infos.CustomExportCSV.isEmpty())
                table += LigneSection(QStringLiteral("ExportCSV"), Html(infos.ToString(TypeInfoCellExport::iceCsv)));
            else
                table += LigneSection(QStringLiteral("CustomExportCSV"), Html(infos.CustomExportCSV));
        }
    }
    table += QStringLiteral("</table>");
    return MarquerChaineHTML(texte + table, 0);
}
