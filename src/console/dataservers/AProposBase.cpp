/*
 * Shows a modal window about a database: its name, date and size at the top, the last operations
 * on the left and a card of counts on the right. The first showEvent reads everything from
 * IGestionAProposBaseMD, fills the list and measures the two drawn zones. The free functions turn
 * the data into texts and rows. Each drawing method returns the height it used and serves twice,
 * on a scratch image to size its zone and in paintEvent to show it, so size and picture follow the
 * same code.
 */
#include "console/dataservers/AProposBase.h"
#include "console/dataservers/CheminsServeur.h"

#include "CommunProduits/Affichage/boutons/VWStdCtrls.h"
#include "CommunProduits/Affichage/drawing/MessageSimple.h"
#include "core/Format.h"
#include "core/ResourceString.h"
#include "core/containers/EntierAvecSeparateurMilliers.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>

VW_RESOURCESTRING(SInformationsSur, "Informations sur %s");
VW_RESOURCESTRING(SDernieresOperations, "Dernières opérations réalisées :");
VW_RESOURCESTRING(SFermerAProposBase, "&Fermer");
VW_RESOURCESTRING(SLibelleBase, "Base :");
VW_RESOURCESTRING(SLibelleDerniereModification, "Dernière modification :");
VW_RESOURCESTRING(SLibelleTaille, "Taille :");
VW_RESOURCESTRING(SRecapitulatif, "Récapitulatif des principales données :");
VW_RESOURCESTRING(SOperationEchouee, "L'opération a échoué.");
VW_RESOURCESTRING(SOperationManuelle, "Opération manuelle");
VW_RESOURCESTRING(SOperationAutomatique, "Opération automatique");

namespace {

constexpr int32_t TailleImageEntete = 48;

// A separated text file and the clipboard share one name. A source not listed here gives an empty
// text, which leaves the operation column blank.
QString TexteSourceImport(TypeSourceImport ASource)
{
    switch (ASource) {
    case TypeSourceImport::tsiTexteAvecSeparateur:
    case TypeSourceImport::tsiClipboard: return QStringLiteral("ASCII");
    case TypeSourceImport::tsiLDAP: return QStringLiteral("LDAP");
    case TypeSourceImport::tsiSQL: return QStringLiteral("SQL");
    case TypeSourceImport::tsiStandard: return QStringLiteral("Partenaire");
    case TypeSourceImport::tsiLettreType: return QStringLiteral("Modèles de documents");
    default: return QString();
    }
}

// Tells which sources are followed by the report's own label. tsiLettreType is not among them, so
// its text stands alone.
bool AvecLibelleImport(TypeSourceImport ASource)
{
    using S = TypeSourceImport;
    return ASource == S::tsiTexteAvecSeparateur || ASource == S::tsiClipboard || ASource == S::tsiLDAP ||
           ASource == S::tsiSQL || ASource == S::tsiStandard;
}

QFont PoliceAPropos(const QFont& ABase, int32_t ATaille, bool AGras)
{
    // Works on a copy: only size and weight change, the family stays that of the window.
    QFont f(ABase);
    f.setPointSize(ATaille);
    f.setBold(AGras);
    return f;
}

// The base's picture: a blue cylinder with three bars.
void DessinerImageBase(QPainter& P, int32_t AX, int32_t AY)
{
    // Pairs with restore() below. DZoneEnteteCustomDraw writes its texts with the same painter
    // just after, and with the NoPen set here they would not appear.
    P.save();
    P.setRenderHint(QPainter::Antialiasing);
    // With a size of 48 the body is 36 wide and 40 high.
    const QRectF r(AX + 6, AY + 4, TailleImageEntete - 12, TailleImageEntete - 8);
    QPainterPath corps;
    corps.addRoundedRect(r, 4, 4);
    P.fillPath(corps, QColor(0x00, 0x59, 0xA8));
    P.setBrush(QColor(0x4D, 0x8F, 0xD1));
    P.setPen(Qt::NoPen);
    P.drawEllipse(QRectF(r.left(), r.top() - 3, r.width(), 10));
    P.setBrush(Qt::white);
    // Each bar is 5 narrower than the one above: 22, 17 and 12 wide, with 8 between their tops.
    for (int i = 0; i < 3; ++i) P.drawRect(QRectF(r.left() + 7, r.top() + 12 + i * 8, r.width() - 14 - i * 5, 4));
    P.restore();
}

// The list's pictures, drawn: a failure cross, a hand (manual) and a cog (automatic).
QIcon IconeOperation(const char* ANom)
{
    QPixmap p(16, 16);
    // A new pixmap has undefined content; without this fill, noise would show around the drawing.
    p.fill(Qt::transparent);
    QPainter P(&p);
    P.setRenderHint(QPainter::Antialiasing);
    // Wrapped so that == compares the characters and not the two pointers.
    const QByteArray nom(ANom);
    if (nom == "EvenementErreur") {
        P.setBrush(QColor(0xC6, 0x28, 0x28));
        P.setPen(Qt::NoPen);
        P.drawEllipse(QRectF(1, 1, 14, 14));
        P.setPen(QPen(Qt::white, 2));
        P.drawLine(5, 5, 11, 11);
        P.drawLine(11, 5, 5, 11);
    } else if (nom == "OperationManuelle") {
        P.setBrush(QColor(0x2E, 0x7D, 0x32));
        P.setPen(Qt::NoPen);
        P.drawEllipse(QRectF(4, 1, 8, 8));
        P.drawRoundedRect(QRectF(2, 9, 12, 6), 2, 2);
    } else {
        // Any name other than the two above ends here, "OperationAutomatique" included.
        P.setPen(QPen(QColor(0x55, 0x65, 0x75), 2));
        P.setBrush(Qt::NoBrush);
        P.drawEllipse(QRectF(3, 3, 10, 10));
        P.drawEllipse(QRectF(6.5, 6.5, 3, 3));
    }
    return QIcon(p);
}

} // namespace

// Below 1024 the plain number is shown without a unit; from there on, whole Ko rounded up. 1025
// gives (1025 + 1023) / 1024 = 2, so "2 Ko".
QString TexteTailleBase(int64_t ATaille)
{
    if (ATaille < 1024) return QString::number(ATaille);
    // rounded up: 1024 bytes are 1 Ko, not 2
    return QString::number((ATaille + 1023) / 1024) + QStringLiteral(" Ko");
}

QString TexteDateBase(TDateTime ADate)
{
    // Zero stands for no date and shows as a dash instead of a day.
    if (ADate == 0) return QStringLiteral(" - ");
    // The locale is fixed, so dates read the French way whatever the system's settings.
    return QLocale(QLocale::French, QLocale::France).toString(QDateTimeDepuisDateHeure(ADate), QLocale::ShortFormat);
}

// Merges the base's own operations with the import reports into one list, latest first.
QList<TypeAffOperationBase> ListerOperationsBase(IGestionAProposBaseMD* AGestion)
{
    QList<TypeAffOperationBase> r;
    for (const uint32_t n : AGestion->NumerosInfosBase()) r << AGestion->GetAffOperationBase(n);
    // Zero lets any dated report through if no creation date is given.
    TDateTime creation = 0;
    AGestion->GetDateOperationCreationBase(creation);
    for (const uint32_t n : AGestion->ListeDerniersRapportImports()) {
        TypeRapportImportImpacteBase rapport;
        // Imports older than the base are dropped, and so is one of exactly the same date. The
        // report is looked at only after it was obtained.
        if (!AGestion->GetRapportDImportNumero(n, rapport) || !(rapport.Date > creation)) continue;
        TypeAffOperationBase o;
        o.Date = rapport.Date;
        o.StrOperation = AvecLibelleImport(rapport.GenreImport)
                             ? Format(QStringLiteral("%s %s"), {TexteSourceImport(rapport.GenreImport), rapport.Libelle})
                             : TexteSourceImport(rapport.GenreImport);
        o.OperationManuelle = !rapport.ModeAuto;
        // A report is entered as succeeded whatever its description says. That description becomes
        // the hint, without the failure sentence in front of it.
        o.OperationReussie = true;
        o.StrHint = rapport.DescriptionErreur;
        r << o;
    }
    // Stable, so operations of the same date stay in the order they were added: the base's own
    // first, then the imports.
    std::stable_sort(r.begin(), r.end(), [](const TypeAffOperationBase& A, const TypeAffOperationBase& B) { return A.Date > B.Date; });
    return r;
}

// Columns are numbered here from a base one higher than in the list widget: 2 is its column 1, the
// operation, and 3 its column 2, the picture. AForce tells that there is a hint to show even if
// the cell's text is not cut.
QString HintOperationBase(const TypeAffOperationBase& AOperation, int32_t AColonne, bool& AForce)
{
    AForce = false;
    if (AColonne == 2) {
        QString h = AOperation.StrHint;
        // A failure with the hint "disque plein" gives the failure sentence, a line break, then
        // "disque plein". Without a hint the sentence stands alone.
        if (!AOperation.OperationReussie)
            h = h.isEmpty() ? LoadResString(SOperationEchouee) : LoadResString(SOperationEchouee) + u'\n' + h;
        AForce = !h.isEmpty();
        return h;
    }
    if (AColonne == 3) {
        AForce = true;
        return LoadResString(AOperation.OperationManuelle ? SOperationManuelle : SOperationAutomatique);
    }
    return {};
}

// Lays out the card as a flat list where a row is either a section title or a count with its
// label. An empty Libelle marks a title, and both readers of the list rely on it, so a count must
// always have a label. With no option on there are 24 rows: 4 titles and 20 counts.
QList<TypeLigneCarteIdentite> LignesCarteIdentite(const TypeIdentite& I)
{
    QList<TypeLigneCarteIdentite> r;
    auto section = [&](const char* ATitre) { r << TypeLigneCarteIdentite{QString::fromUtf8(ATitre), {}, 0}; };
    auto ligne = [&](const char* ALibelle, int32_t ANombre) {
        r << TypeLigneCarteIdentite{{}, QString::fromUtf8(ALibelle), ANombre};
    };
    section("Ressources");
    ligne("matières", I.NbMatieres);
    // The options follow what the base uses: a count that has no meaning for it is left out, not
    // shown as 0.
    if (I.AvecCursus) {
        ligne("modules", I.NbModules);
        ligne("cursus", I.NbCursus);
    }
    ligne("enseignants", I.NbProfs);
    ligne("promotions", I.NbClasses);
    ligne("TD", I.NbTDs);
    ligne("options", I.NbOptions);
    ligne("regroupements", I.NbGroupes);
    ligne("salles", I.NbSalles);
    if (I.AvecSites) ligne("sites", I.NbSites);
    if (I.AvecEleves) {
        ligne("étudiants", I.NbEleves);
        ligne("parents", I.NbResponsables);
    }
    ligne("appariteurs", I.NbAppariteurs);
    section("Emploi du temps");
    ligne("cours", I.NbCours);
    ligne("demandes de réservation", I.NbDemandes);
    ligne("oraux", I.NbOraux);
    ligne("calendriers", I.NbCalendriers);
    ligne("familles", I.NbFamilles);
    section("Enseignements");
    ligne("services d'enseignement", I.NbServicesEnseignement);
    ligne("progressions", I.NbProgrammes);
    ligne("QCM", I.NbQCM);
    ligne("évaluations des cours", I.NbEvalutaionsDesCours);
    // The same option as for the students above. On its own it adds 11 rows: two in the resources
    // and these two sections.
    if (I.AvecEleves) {
        section("Notation");
        ligne("devoirs", I.NbDevoirs);
        ligne("notes", I.NbNotes);
        ligne("appréciations", I.NbAppreciations);
        ligne("calendriers de notation", I.NbCalendriersNotation);
        section("Assisuité");
        ligne("absences", I.NbAbsencesEleves);
        ligne("retards", I.NbRetards);
        ligne("dispenses", I.NbDispenses);
    }
    if (I.AvecStages) {
        section("stages");
        ligne("stages", I.NbStages);
        ligne("entreprises", I.NbEntreprises);
        ligne("contacts", I.NbContacts);
    }
    section("Communication");
    ligne("Modèles de documents", I.NbModelesDocuments);
    ligne("Modèles de SMS", I.NbSMSTypes);
    ligne("panneaux lumineux", I.NbPanneauxLumineux);
    return r;
}

void TZoneDessinAProposBase::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // Sets the theme's text colour before the drawing, since the drawing methods choose fonts but
    // no colour for their texts.
    p.setPen(palette().color(QPalette::WindowText));
    // A zone without a drawing stays blank.
    if (OnDessin) OnDessin(p);
}

// --- the window

TAProposBase::TAProposBase(QObject* AOwner, IGestionAProposBaseMD* AGestion, IInformationApplication* AInformation)
    : TVWSkinForm(AOwner, 1), FGestion(AGestion), FInformation(AInformation)
{
    SetBorderWidth(1);
    SetPosition(TPosition::poMainFormCenter);
    SetMaximiser(false);
    auto* colonne = new QVBoxLayout(Contenu());
    colonne->setContentsMargins(8, 8, 8, 8);
    colonne->setSpacing(6);
    FDZoneEntete = new TZoneDessinAProposBase(Contenu());
    FDZoneEntete->setObjectName(QStringLiteral("DZoneEntete"));
    // A first value only; showing the window replaces it with the measured height.
    FDZoneEntete->setFixedHeight(TailleImageEntete + 4);
    // The method's height is ignored when painting, as resizing a widget from its own paint event
    // would bring further paints.
    FDZoneEntete->OnDessin = [this](QPainter& P) { DZoneEnteteCustomDraw(P); };
    colonne->addWidget(FDZoneEntete);
    auto* milieu = new QHBoxLayout;
    milieu->setSpacing(8);
    FPanelHistoImport = new QWidget(Contenu());
    FPanelHistoImport->setObjectName(QStringLiteral("PanelHistoImport"));
    auto* histo = new QVBoxLayout(FPanelHistoImport);
    histo->setContentsMargins(0, 0, 0, 0);
    FTitreDernieresOperations = new QLabel(FPanelHistoImport);
    FTitreDernieresOperations->setObjectName(QStringLiteral("TitreDernieresOperations"));
    FListeOperations = new TVWListView(FPanelHistoImport);
    FListeOperations->setObjectName(QStringLiteral("ListeOperations"));
    FListeOperations->setColumnCount(3);
    FListeOperations->setHeaderHidden(true);
    FListeOperations->setRootIsDecorated(false);
    FListeOperations->header()->setStretchLastSection(false);
    // The operation takes the width left by the fixed date and picture columns. The last section
    // must not stretch, or the picture column would take a share of it.
    FListeOperations->header()->setSectionResizeMode(1, QHeaderView::Stretch);
    FListeOperations->setColumnWidth(0, 120);
    FListeOperations->setColumnWidth(2, 24);
    histo->addWidget(FTitreDernieresOperations);
    histo->addWidget(FListeOperations, 1);
    milieu->addWidget(FPanelHistoImport, 2);
    FDZCarteIdentite = new TZoneDessinAProposBase(Contenu());
    FDZCarteIdentite->setObjectName(QStringLiteral("DZCarteIdentite"));
    // Unlike the header, the card also keeps the height of its latest drawing.
    FDZCarteIdentite->OnDessin = [this](QPainter& P) { FHauteurCarte = DZCarteIdentiteCustomDraw(P); };
    milieu->addWidget(FDZCarteIdentite, 1);
    colonne->addLayout(milieu, 1);
    auto* boutons = new QHBoxLayout;
    boutons->addStretch(1);
    FBtnFermer = new TVWButton(Contenu());
    FBtnFermer->setObjectName(QStringLiteral("BtnFermer"));
    FBtnFermer->setFixedSize(85, 24);
    FBtnFermer->ModalResult = mrOk;
    FBtnFermer->SetCaption(LoadResString(SFermerAProposBase));
    boutons->addWidget(FBtnFermer);
    colonne->addLayout(boutons);
    resize(720, 560);
}

void TAProposBase::showEvent(QShowEvent* AEvent)
{
    // A window may be shown several times, for instance after being minimised; the data is read
    // the first time only. It is read before the inherited handler, so the window has its final
    // size when that runs.
    if (!FLu) VWSkinFormArrondieShow();
    inherited::showEvent(AEvent);
}

void TAProposBase::VWSkinFormArrondieShow()
{
    // Set first, so that a show event arriving during the filling does not start it again.
    FLu = true;
    // Fills the name, size, date and version that the title and the header are made from, so it
    // comes before both.
    FGestion->InfosFichierBase(FNomBase, FTaille, FDate, FVersion);
    setWindowTitle(Format(LoadResString(SInformationsSur), {NomSansDossierServeur(FNomBase)}));
    FTitreDernieresOperations->setText(LoadResString(SDernieresOperations));
    FTitreDernieresOperations->setFont(PoliceAPropos(font(), 10, true));
    FOperations = ListerOperationsBase(FGestion.Get());
    FListeOperations->clear();
    for (const TypeAffOperationBase& o : FOperations) {
        // Built with the list as parent, the item adds itself to it and is deleted by it.
        auto* item = new QTreeWidgetItem(FListeOperations);
        item->setText(0, TexteDateBase(o.Date));
        item->setText(1, o.StrOperation);
        if (!o.OperationReussie) item->setIcon(1, IconeOperation("EvenementErreur"));
        item->setIcon(2, IconeOperation(o.OperationManuelle ? "OperationManuelle" : "OperationAutomatique"));
        bool force = false;
        // Asks for columns 2 and 3 of HintOperationBase to fill columns 1 and 2 of the widget. The
        // force flag is not used here, as the tooltip is set in either case.
        item->setToolTip(1, HintOperationBase(o, 2, force));
        item->setToolTip(2, HintOperationBase(o, 3, force));
    }
    // Read before the card is measured, because the optional sections decide how many rows it has.
    FIdentite = FGestion->GetIdentiteBase();
    FHauteurCarte = 0;
    {
        // Nothing needs to be visible on this single pixel: what is drawn falls outside, and only
        // the returned height counts.
        QImage mesure(1, 1, QImage::Format_ARGB32);
        QPainter p(&mesure);
        FDZoneEntete->setFixedHeight(DZoneEnteteCustomDraw(p));
    }
    FDZoneEntete->update();
    // the card takes a third of the width; its height is what it draws
    // never narrower than its title
    const int32_t titre = QFontMetrics(PoliceAPropos(font(), 10, true)).horizontalAdvance(LoadResString(SRecapitulatif)) + 6;
    // At the initial width of 720 a third is 240; a wider title wins.
    FDZCarteIdentite->setFixedWidth(std::max(width() / 3, titre));
    QImage mesure(1, 1, QImage::Format_ARGB32);
    {
        // Inner scope, so that the painter ends before the image it draws on is destroyed.
        QPainter p(&mesure);
        FHauteurCarte = DZCarteIdentiteCustomDraw(p);
    }
    FDZCarteIdentite->setMinimumHeight(FHauteurCarte);
    // The window only grows. With a header of 52 and a card of 700 it needs 52 + 700 + 80 = 832,
    // more than the initial 560; a shorter card leaves the height alone.
    resize(width(), std::max(height(), FDZoneEntete->height() + FHauteurCarte + 80));
    FDZCarteIdentite->update();
}

// Gives the product, then the base, the date and the size. DZoneEnteteCustomDraw reads them by
// position and cuts each label off again, so the order and the single space after a label must
// match what it expects.
QStringList TAProposBase::TextesEntete() const
{
    const QString produit =
        FInformation ? FInformation->GetNomAvecVersionDe(FVersion, 2, 4) : QString();
    // Only the single-user application shows the full path of the base; otherwise, or without
    // FInformation, the server's folder is taken off the name.
    const bool monoposte = FInformation && FInformation->GetGenre() == TypeGenreApplicationVelloria::GAV_Monoposte;
    return {produit, LoadResString(SLibelleBase) + u' ' + (monoposte ? FNomBase : NomSansDossierServeur(FNomBase)),
            LoadResString(SLibelleDerniereModification) + u' ' + TexteDateBase(FDate),
            LoadResString(SLibelleTaille) + u' ' + TexteTailleBase(FTaille)};
}

// Gives the card's content as plain texts, in the order in which DZCarteIdentiteCustomDraw paints
// it.
QStringList TAProposBase::TextesCarte() const
{
    QStringList r{LoadResString(SRecapitulatif)};
    for (const TypeLigneCarteIdentite& l : LignesCarteIdentite(FIdentite))
        r << (l.Libelle.isEmpty() ? l.Section : EntierAvecSeparateurMilliers(l.Nombre) + u' ' + l.Libelle);
    return r;
}

// Draws the picture with the four texts at its right and returns the height needed, never less
// than the picture's bottom at 50.
int32_t TAProposBase::DZoneEnteteCustomDraw(QPainter& P)
{
    DessinerImageBase(P, 2, 2);
    const int32_t x = 2 + TailleImageEntete + 2;
    const QStringList textes = TextesEntete();
    P.setFont(PoliceAPropos(font(), 14, true));
    QFontMetrics m(P.font());
    int32_t y = 2;
    // drawText expects the baseline, hence the ascent added to the top of the line, here and in
    // the other texts.
    P.drawText(x, y + m.ascent(), textes[0]);
    y += m.height();
    const QString libelles[] = {LoadResString(SLibelleBase), LoadResString(SLibelleDerniereModification),
                                LoadResString(SLibelleTaille)};
    for (int i = 0; i < 3; ++i) {
        // Takes off the label and its space to print the value in bold: "Taille :" has 8
        // characters, so "Taille : 12 Ko" is cut at 9 and leaves "12 Ko".
        const QString valeur = textes[i + 1].mid(libelles[i].size() + 1);
        y += 2;
        P.setFont(PoliceAPropos(font(), 8, false));
        const QFontMetrics ml(P.font());
        P.drawText(x, y + ml.ascent(), libelles[i]);
        const int32_t xv = x + ml.horizontalAdvance(libelles[i]) + 2;
        P.setFont(PoliceAPropos(font(), 8, true));
        // Uses the label's metrics and not those of the bold font, so that both sit on the same
        // baseline.
        P.drawText(xv, y + ml.ascent(), valeur);
        y += ml.height();
    }
    // the picture's bottom, or the texts' when the font makes them taller
    return std::max(2 + TailleImageEntete, y + 2);
}

// Draws the card from the top and returns its height, which depends on the fonts and on the
// options of the base. With the 24 rows of a base without options it is 62 plus the title's height
// and 24 line heights.
int32_t TAProposBase::DZCarteIdentiteCustomDraw(QPainter& P)
{
    P.setFont(PoliceAPropos(font(), 10, true));
    const QFontMetrics mt(P.font());
    int32_t y = 8;
    P.drawText(0, y + mt.ascent(), LoadResString(SRecapitulatif));
    y += mt.height();
    bool premiere = true;
    const QFont normale = PoliceAPropos(font(), 8, false), grasse = PoliceAPropos(font(), 8, true);
    const QFontMetrics m(normale);
    for (const TypeLigneCarteIdentite& l : LignesCarteIdentite(FIdentite)) {
        if (l.Libelle.isEmpty()) {
            // The first section stands further from the title than the others do from the counts
            // above them.
            y += premiere ? 6 : 2;
            premiere = false;
            P.setFont(grasse);
            P.drawText(20, y + m.ascent(), l.Section);
        } else {
            y += 2;
            P.setFont(normale);
            // Counts end at 50 and labels start at 52, so the digits line up on the right whatever
            // their length.
            P.drawText(QRect(10, y, 40, m.height()), Qt::AlignRight | Qt::AlignVCenter, EntierAvecSeparateurMilliers(l.Nombre));
            P.drawText(52, y + m.ascent(), l.Libelle);
        }
        y += m.height();
    }
    return y + 2;
}

void AfficherAProposBase(IGestionAProposBaseMD* AGestion, IInformationApplication* AInformation)
{
    // Made without an owner, so the window is deleted here, once it is closed.
    std::unique_ptr<TAProposBase> fiche(CreerFiche<TAProposBase>(nullptr, AGestion, AInformation));
    // Returns only when the window closes.
    fiche->exec();
}
