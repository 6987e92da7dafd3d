#include "CommunProduits/Affichage/calendrier/VWCalendar.h"

#include "CommunProduits/Affichage/calendrier/OutilsDates.h"
#include "CommunProduits/Affichage/calendrier/VWEditDateCalendar.h"
#include "CommunProduits/Affichage/drawing/DPI.h"
#include "CommunProduits/Affichage/editions/OutilsEditions.h"
#include "CommunProduits/Affichage/drawing/JeuxCouleurs.h"
#include "CommunProduits/Affichage/drawing/PainterCanvas.h"
#include "CommunProduits/Affichage/html/HtmlDocument.h"
#include "CommunProduits/Affichage/html/VWHTMLUtils.h"
#include "core/Format.h"
#include "core/containers/CollationService.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

using namespace OutilsDates;

namespace {

constexpr TColor GrisInterditClair = HtmlColor(0xE2E2E2);
// A forbidden day is a faint grey on the page; the light mode's #E2E2E2 would read as white, as
// an allowed day, on the dark mode's black: its mirror there.
TColor GrisInterdit()
{
    return EstModeSombre() ? NuancesGris[8] : GrisInterditClair;
}
constexpr TColor GrisHorsMois = HtmlColor(0x6B6E77);
constexpr TColor GrisPasse = HtmlColor(0xF8F8F8);

// A missing bound gives the spin no limit on that side.
int32_t AnneeBorne(TDateTime ADate)
{
    return ADate == 0 ? 0 : Annee(ADate);
}

} // namespace

QString NomMoisLong(int32_t AMois)
{
    if (AMois < 1 || AMois > 12) return {};
    return QLocale(NomLocaleUtilisateur()).monthName(AMois, QLocale::LongFormat);
}

QString NomJourSemaine(int32_t AJour, bool ALong)
{
    if (AJour < 1 || AJour > 7) return {};
    const int jourQt = AJour == 1 ? 7 : AJour - 1;   // Qt counts from Monday
    return QLocale(NomLocaleUtilisateur()).dayName(jourQt, ALong ? QLocale::LongFormat : QLocale::ShortFormat);
}

// ---- Header controls -----------------------------------------------------------------------

bool TComboCalendar::event(QEvent* AEvent)
{
    if (AEvent->type() == QEvent::KeyPress) {
        auto* e = static_cast<QKeyEvent*>(AEvent);
        switch (e->key()) {
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            if (Calendrier) {
                QWidget* cible = hasFocus() ? static_cast<QWidget*>(Calendrier->SpinAnnee()) : this;
                if (cible->isVisible() && cible->isEnabled()) cible->setFocus(Qt::TabFocusReason);
            }
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Escape:
            if (EditDate) EditDate->CloseUp(e->key() != Qt::Key_Escape);
            return true;
        default:
            break;
        }
    }
    return TVWComboBox::event(AEvent);
}

TSpinEditCalendar::TSpinEditCalendar(QWidget* AOwner) : TVWSpinEdit(AOwner)
{
    Edit()->installEventFilter(this);
}

bool TSpinEditCalendar::eventFilter(QObject* AObjet, QEvent* AEvent)
{
    if (AObjet == Edit() && AEvent->type() == QEvent::KeyPress && Calendrier) {
        const int touche = static_cast<QKeyEvent*>(AEvent)->key();
        if (touche == Qt::Key_Tab || touche == Qt::Key_Backtab) {
            ToucheDialogue(9);
            return true;
        }
    }
    return TVWSpinEdit::eventFilter(AObjet, AEvent);
}

void TSpinEditCalendar::ToucheDialogue(uint16_t AKey)
{
    if (AKey == 9) {
        if (Calendrier) {
            TComboCalendar* l = Calendrier->ListeMois();
            if (l->isVisible() && l->isEnabled()) l->setFocus(Qt::TabFocusReason);
        }
        return;
    }
    if ((AKey == 13 || AKey == 27) && EditDate) {
        EditDate->CloseUp(AKey == 13);
        return;
    }
    TVWSpinEdit::ToucheDialogue(AKey);
}

// ---- The days' zone ------------------------------------------------------------------------

TZoneJoursCalendrier::TZoneJoursCalendrier(TVWCustomMonthCalendar* ACalendrier)
    : TVWDrawingZone(ACalendrier), FCalendrier(ACalendrier)
{
    setMouseTracking(true);
}

void TZoneJoursCalendrier::mouseMoveEvent(QMouseEvent* AEvent)
{
    TVWDrawingZone::mouseMoveEvent(AEvent);
    QRect r;
    const int32_t jour = FCalendrier->JourSousPoint(AEvent->position().toPoint(), &r);
    if (jour == -2) return;   // no cell under the mouse: the frame stays
    const QRect nouveau = (jour >= 0 && !FCalendrier->JourInterdit(jour)) ? r : QRect();
    if (nouveau != FRectSurvol) {
        FRectSurvol = nouveau;
        update();
    }
}

void TZoneJoursCalendrier::leaveEvent(QEvent* AEvent)
{
    TVWDrawingZone::leaveEvent(AEvent);
    if (!FRectSurvol.isNull()) {
        FRectSurvol = QRect();
        update();
    }
}

void TZoneJoursCalendrier::mouseReleaseEvent(QMouseEvent* AEvent)
{
    TVWDrawingZone::mouseReleaseEvent(AEvent);
    FCalendrier->ClicZone(AEvent->position().toPoint());
}

void TZoneJoursCalendrier::paintEvent(QPaintEvent* AEvent)
{
    // the buffer is the off-screen copy: painting it again erases the previous frame
    TVWDrawingZone::paintEvent(AEvent);
    if (FRectSurvol.isNull()) return;
    QPainter p(this);
    p.setPen(VersQColor(clHighlight));
    p.setBrush(Qt::NoBrush);
    p.drawRect(FRectSurvol.adjusted(0, 0, -1, -1));
}

// ---- The calendar --------------------------------------------------------------------------

TVWCustomMonthCalendar::TVWCustomMonthCalendar(QWidget* AOwner)
    : inherited(AOwner), FDocument(std::make_unique<THtmlDocument>())
{
    SetColor(NuancesGris[7]);
    InitPoliceStandard(&FPoliceJours);
    FDocument->SetColorBack(CouleurBlancheOuNoire());
    FDocument->SetDocMargin(0);

    FZone = new TZoneJoursCalendrier(this);
    FZone->OnCustomDraw = [this](TVWDrawingZone* AZone, TCanvas& ACanvas, TDrawContexts) { DessinerJours(AZone, ACanvas); };
    FZone->Color = CouleurBlancheOuNoire();

    FListeMois = new TComboCalendar(this);
    FListeMois->setFocusPolicy(Qt::StrongFocus);
    FListeMois->OnChange = TNotifyEventCombo::De<&TVWCustomMonthCalendar::SurChangementMois>(this);
    FSpinAnnee = new TSpinEditCalendar(this);
    FSpinAnnee->SetValueType(TypeValueType::vtInteger);
    FSpinAnnee->OnChange = TNotifyEvent::De<&TVWCustomMonthCalendar::SurChangementAnnee>(this);
    setTabOrder(FListeMois, FSpinAnnee);
    if (auto* edit = dynamic_cast<TVWEditDateCalendar*>(AOwner)) {
        FListeMois->EditDate = edit;
        FListeMois->Calendrier = this;
        FSpinAnnee->EditDate = edit;
        FSpinAnnee->Calendrier = this;
    }

    FDate = Maintenant();
    FDateMin = EncodeDate(1900, 12, 31);
    FDateMax = EncodeDate(2099, 12, 28);
}

TVWCustomMonthCalendar::~TVWCustomMonthCalendar()
{
    Destroying();
}

void TVWCustomMonthCalendar::SetDate(TDateTime AValeur)
{
    if (FDateMin != 0 && AValeur < FDateMin) AValeur = FDateMin;
    else if (FDateMax != 0 && AValeur > FDateMax) AValeur = FDateMax;
    FDate = AValeur;
    if (FPersonnalisation) {
        FDatesMarquees.clear();
        TypeStyleDateMarquees defaut;
        defaut.FontCouleur = GrisHorsMois;
        defaut.CouleurBordure = HtmlColor(0xC5C5C5);
        defaut.LargeurBordure = 1;
        const TDateTime premiere = DateCellule(0);
        FPersonnalisation->MarquerDates(premiere, premiere + 41, FDatesMarquees, defaut);
    }
    MiseAJourEntete();
}

void TVWCustomMonthCalendar::SetTodayDefault(bool AValeur)
{
    FTodayDefault = AValeur;
    if (AValeur) SetDate(Maintenant());
}

void TVWCustomMonthCalendar::SetFirstDayOfWeek(TbsDaysOfWeek AValeur)
{
    FFirstDayOfWeek = AValeur;
    MiseAJourEntete();
}

void TVWCustomMonthCalendar::SetJoursInterdits(TbsDaysOfWeeks AValeur)
{
    FJoursInterdits = AValeur;
    if (FCree) FZone->Repaint();
}

void TVWCustomMonthCalendar::SetBoldDays(bool AValeur)
{
    FBoldDays = AValeur;
    if (FCree) FZone->Repaint();
}

void TVWCustomMonthCalendar::SetTaillePolice(int32_t ATaille)
{
    FPoliceJours.SetSize(ATaille);
}

void TVWCustomMonthCalendar::SetPersonnalisationCalendrier(IPersonnalisationCalendrier* AValeur)
{
    FPersonnalisation = AValeur;
    if (!FPersonnalisation) return;
    FPersonnalisation->Initialiser(this);
    FPersonnalisation->GetParametres(FFacteurLargeur, FEncadrerJours, FGriserPasses);
}

void TVWCustomMonthCalendar::SetDateMin(TDateTime ADate)
{
    if (ADate == FDateMin) return;
    FDateMin = ADate;
    if (FDateMin != 0 && FDateMin > FDate) SetDate(FDateMin);
    MiseAJourEntete();
}

void TVWCustomMonthCalendar::SetDateMax(TDateTime ADate)
{
    if (ADate == FDateMax) return;
    FDateMax = ADate;
    if (FDateMax != 0 && FDateMax < FDate) SetDate(FDateMax);
    MiseAJourEntete();
}

void TVWCustomMonthCalendar::SetModeAffichageMois(TypeModeAffichageMois AMode)
{
    if (AMode == FModeAffichageMois) return;
    FModeAffichageMois = AMode;
    if (FCree) Disposer();
    MiseAJourEntete();
}

void TVWCustomMonthCalendar::SetPlageDates(TDateTime A, TDateTime B, TDateTime ADate)
{
    FDateMin = std::trunc(std::min(A, B));
    FDateMax = std::trunc(std::max(A, B));
    if (ADate < FDateMin) ADate = FDateMin;
    else if (ADate > FDateMax) ADate = FDateMax;
    SetDate(ADate);
}

bool TVWCustomMonthCalendar::InterdireDate(TDateTime ADate)
{
    return FDatesInterdites.Add(std::trunc(ADate));
}

bool TVWCustomMonthCalendar::InterdirePeriode(TDateTime APremier, TDateTime ADernier)
{
    bool r = false;
    for (TDateTime d = std::trunc(APremier); d <= ADernier; d += 1) r = InterdireDate(d);
    return r;
}

void TVWCustomMonthCalendar::InterdireDates(const QList<TDateTime>& ADates)
{
    for (const TDateTime d : ADates) InterdireDate(d);
}

void TVWCustomMonthCalendar::InterdireJour(int32_t AJour)
{
    if (AJour < 0 || AJour > 6) return;
    FJoursInterdits.Inclure(TbsDaysOfWeek(AJour));
    if (FCree) FZone->Repaint();
}

bool TVWCustomMonthCalendar::JourInterdit(TDateTime ADate) const
{
    if (FDateMin != 0 && ADate < FDateMin) return true;
    if (FDateMax != 0 && ADate > FDateMax) return true;
    if (FJoursInterdits.Contient(TbsDaysOfWeek(JourDeLaSemaine(ADate) - 1))) return true;
    return FDatesInterdites.Contains(std::trunc(ADate));
}

TDateTime TVWCustomMonthCalendar::DateCellule(int32_t ACellule, bool* ADansLeMois) const
{
    const TDateTime premier = DebutDuMois(FDate);
    const int32_t k = (JourDeLaSemaine(premier) - int32_t(FFirstDayOfWeek) + 7) % 7;
    const int32_t decalage = k == 0 ? -5 : 2 - k;
    if (ADansLeMois) {
        const int32_t n = decalage + ACellule;
        *ADansLeMois = n >= 1 && n <= JoursDansMois(Annee(premier), Mois(premier));
    }
    return premier + decalage + ACellule - 1;
}

QString TVWCustomMonthCalendar::TableJours() const
{
    QString lignes = QStringLiteral("<tr>");
    for (int32_t i = 0; i < 7; ++i) {
        const int32_t jour = (int32_t(FFirstDayOfWeek) + i) % 7;   // 0 = Sunday
        const QString nom = TexteVersHTML(NomJourSemaine(jour + 1, false));
        if (FJoursInterdits.Contient(TbsDaysOfWeek(jour)))
            lignes += Format(QStringLiteral("<td style=\"color: %d;\">%s</td>"), int32_t(GrisInterdit()), nom);
        else
            lignes += EstModeSombre() ? Format(QStringLiteral("<td style=\"color: white;\">%s</td>"), nom)
                                      : Format(QStringLiteral("<td style=\"color: black;\">%s</td>"), nom);
    }
    lignes += QStringLiteral("</tr>");

    const TDateTime maintenant = Maintenant();
    const int32_t aujourdhui = NumeroJour(maintenant);
    const int32_t choisi = NumeroJour(FDate);
    for (int32_t ligne = 0; ligne < 6; ++ligne) {
        lignes += QStringLiteral("<tr>");
        for (int32_t colonne = 0; colonne < 7; ++colonne) {
            bool dansLeMois = false;
            const TDateTime date = DateCellule(ligne * 7 + colonne, &dansLeMois);
            const int32_t numero = NumeroJour(date);
            TColorsArray couleurs;
            couleurs.Init();
            TFontStyles styles;
            int32_t bordure = 0;
            if (FGriserPasses && date < maintenant) couleurs[TypeFontColorStyle::fcsBkg] = GrisPasse;
            else if (FEncadrerJours) couleurs[TypeFontColorStyle::fcsFrame] = GrisInterdit();
            const bool interdit = JourInterdit(date);
            const auto marque = FDatesMarquees.constFind(numero);
            const bool marquee = marque != FDatesMarquees.constEnd();
            if (!interdit && marquee) {
                couleurs[TypeFontColorStyle::fcsFrame] = marque->CouleurBordure;
                bordure = marque->LargeurBordure;
            }
            if (numero == choisi && !interdit) {
                couleurs[TypeFontColorStyle::fcsBkg] = clHighlight;
                couleurs[TypeFontColorStyle::fcsFont] = clHighlightText;
            } else if (interdit) {
                couleurs[TypeFontColorStyle::fcsFont] = GrisInterdit();
            } else if (marquee) {
                couleurs[TypeFontColorStyle::fcsFont] = marque->FontCouleur;
                styles = marque->FontStyles;
                if (!dansLeMois) styles.Inclure(TFontStyle::fsItalic);
            } else if (!dansLeMois) {
                couleurs[TypeFontColorStyle::fcsFont] = GrisHorsMois;
                styles.Inclure(TFontStyle::fsItalic);
            }
            if (numero == aujourdhui && !FGriserPasses) couleurs[TypeFontColorStyle::fcsFrame] = GrisHorsMois;
            const QString texte = QString::number(Jour(date));
            const TColor fond = couleurs[TypeFontColorStyle::fcsBkg];
            const QString contenu =
                fond == clNone ? Format(QStringLiteral("<div style=\"margin: 1px;\">%s</div>"), texte)
                               : Format(QStringLiteral("<div style=\"margin: 1px; background-color:%s;\">%s</div>"),
                                        CouleurVersHTML(fond), texte);
            lignes += Format(QStringLiteral("<td id=\"%d\" border=\"%d\" style=\"%s %s\">%s</td>"), numero, bordure,
                             CouleursVersCSS(couleurs), StylePoliceVersCSS(styles), contenu);
        }
        lignes += QStringLiteral("</tr>");
    }
    return QStringLiteral("<table style=\"width: 100%; text-align: center;\">") + lignes + QStringLiteral("</table>");
}

int32_t TVWCustomMonthCalendar::HauteurEntete() const
{
    return int32_t(std::trunc(ScaleSelonDPI(20) * 1.5));
}

void TVWCustomMonthCalendar::PrepareDocument() const
{
    const QString html = TableJours();
    if (html != FDocument->HTMLString()) FDocument->SetHTMLString(html);
    TFont f = FPoliceJours;
    if (FBoldDays) f.Style.Inclure(TFontStyle::fsBold);
    FDocument->SetDefaultFont(f.Name, f.Size(), f.Style);
    FDocument->SetPPICanvas(GetPPICourant());
}

void TVWCustomMonthCalendar::Disposer()
{
    PrepareDocument();
    QImage mesure(1, 1, QImage::Format_ARGB32_Premultiplied);
    TPainterCanvas c(&mesure);
    c.Font = FPoliceJours;
    const int32_t largeurJour = c.TextWidth(NomJourSemaine(1, true));
    THtmlDocument::TypeDrawErrors erreurs;
    const TRect taille = FDocument->Draw(c, Bounds(0, 0, 7 * largeurJour, 65535),
                                         {THtmlDocument::TypeDrawOption::doCalcSize}, erreurs);
    const int32_t entete = HauteurEntete();
    resize(int32_t(std::trunc(taille.Width() * FFacteurLargeur)), taille.Height() + entete);

    const QRect client(0, entete, width(), height() - entete);
    const bool spinVisible = !(FModeAffichageMois == TypeModeAffichageMois::MAM_TousEntreMinEtMax && FDateMin != 0 &&
                               FDateMax != 0);
    FSpinAnnee->setVisible(spinVisible);
    const int32_t haut = (entete - FListeMois->height()) / 2;
    const int32_t w = client.width();
    if (spinVisible) {
        const int32_t d = int32_t(std::trunc(0.6 * w));
        const int32_t e = int32_t(std::trunc(0.3 * w));
        const int32_t g = int32_t(std::trunc(0.1 * w)) / 4;
        const int32_t l = (w - d - e - g) / 2;
        FListeMois->setGeometry(l, haut, d, FListeMois->height());
        FSpinAnnee->setGeometry(w - l - e, haut, e, FSpinAnnee->height());
    } else {
        const int32_t d = int32_t(std::trunc(0.8 * w));
        FListeMois->setGeometry((w - d) / 2, haut, d, FListeMois->height());
    }
    FZone->setGeometry(client);
}

void TVWCustomMonthCalendar::ApresSkin()
{
    Disposer();
    FCree = true;
    if (FTodayDefault) SetDate(Maintenant());
    if (FListeMois->count() == 0 && RemplirListeMois()) MiseAJourEntete();
    FZone->Repaint();
}

bool TVWCustomMonthCalendar::RemplirListeMois()
{
    QList<TDateTime> mois;
    QStringList textes;
    if (FModeAffichageMois == TypeModeAffichageMois::MAM_TousEntreMinEtMax && FDateMin != 0 && FDateMax != 0) {
        for (TDateTime m = DebutDuMois(FDateMin); m <= FDateMax; m = IncMonth(m, 1)) {
            mois.append(m);
            textes.append(NomMoisLong(Mois(m)) + u' ' + QString::number(Annee(m)));
            if (mois.size() > 12 * 10000) break;
        }
    } else {
        const int32_t annee = Annee(FDate);
        const int32_t premier = (FDateMin != 0 && Annee(FDateMin) == annee) ? Mois(FDateMin) : 1;
        const int32_t dernier = (FDateMax != 0 && Annee(FDateMax) == annee) ? Mois(FDateMax) : 12;
        for (int32_t m = premier; m <= dernier; ++m) {
            mois.append(EncodeDate(annee, m, 1));
            textes.append(NomMoisLong(m));
        }
    }
    if (mois == FMoisListes && FListeMois->count() == mois.size()) return false;
    FMoisListes = mois;
    FEnRemplissage = true;
    FListeMois->setUpdatesEnabled(false);
    FListeMois->clear();
    FListeMois->addItems(textes);
    FListeMois->setUpdatesEnabled(true);
    FEnRemplissage = false;
    return true;
}

void TVWCustomMonthCalendar::MiseAJourEntete()
{
    FSpinAnnee->OnChange = TNotifyEvent();
    FSpinAnnee->SetMinValue(AnneeBorne(FDateMin));
    FSpinAnnee->SetMaxValue(AnneeBorne(FDateMax));
    FSpinAnnee->SetValueSansEvenement(Annee(FDate));
    FSpinAnnee->OnChange = TNotifyEvent::De<&TVWCustomMonthCalendar::SurChangementAnnee>(this);

    const bool change = RemplirListeMois();
    int32_t index = -1;
    const TDateTime mois = DebutDuMois(FDate);
    for (int32_t i = 0; i < FMoisListes.size(); ++i)
        if (FMoisListes[i] == mois) index = i;
    if (index < 0 && !FMoisListes.isEmpty()) {
        const TDateTime premier = FMoisListes.first();
        if (Annee(premier) < Annee(FDate) || Mois(premier) <= Mois(FDate)) index = int32_t(FMoisListes.size()) - 1;
        else index = 0;
    }
    FEnRemplissage = true;
    FListeMois->setCurrentIndex(index);
    FEnRemplissage = false;
    if (change) ChangementMois();
    if (FCree) FZone->Repaint();
}

void TVWCustomMonthCalendar::DeplacerDate(int32_t AMois, int32_t AAnnees)
{
    TDateTime d = IncMonth(FDate, AMois);
    d = IncYear(d, AAnnees);
    SetDate(d);
}

void TVWCustomMonthCalendar::ChangementMois()
{
    if (FEnRemplissage) return;
    const int32_t i = FListeMois->currentIndex();
    if (i < 0 || i >= FMoisListes.size()) return;
    const TDateTime m = FMoisListes[i];
    const int32_t dm = Mois(m) - Mois(FDate);
    const int32_t da = Annee(m) - Annee(FDate);
    if (dm == 0 && da == 0) return;
    DeplacerDate(dm, da);
    FZone->update();
}

void TVWCustomMonthCalendar::ChangementAnnee()
{
    const double v = FSpinAnnee->GetValue();
    if (std::isnan(v) || v < 1761 || v > 9999) return;
    const int32_t annee = int32_t(std::lround(v));
    if (annee == Annee(FDate)) return;
    DeplacerDate(0, annee - Annee(FDate));
    update();
    FSpinAnnee->update();
}

void TVWCustomMonthCalendar::DessinerJours(TVWDrawingZone* AZone, TCanvas& ACanvas)
{
    PrepareDocument();
    FDocument->SetColorBack(CouleurBlancheOuNoire());
    THtmlDocument::TypeDrawErrors erreurs;
    ACanvas.Font = FPoliceJours;
    FDocument->Draw(ACanvas, Bounds(0, 0, AZone->width(), AZone->height()), {}, erreurs);
    // the line under the weekday names
    for (THtmlContent* n : FDocument->FlatChildNodes()) {
        auto* b = dynamic_cast<THtmlBlock*>(n);
        if (b && b->BlockType() == TypeHtmlBlock::hbTr) {
            const int32_t y = b->ZoneRect().Bottom;
            ACanvas.MoveTo(0, y);
            ACanvas.LineTo(width(), y);
            break;
        }
    }
}

int32_t TVWCustomMonthCalendar::JourSousPoint(const QPoint& APoint, QRect* ARect) const
{
    THtmlBlock* bloc = nullptr;
    if (!FDocument->HitTestBlock(APoint.x(), APoint.y(), {TypeHtmlBlock::hbTd}, bloc) || !bloc) return -2;
    if (ARect) {
        const TRect r = bloc->ZoneRect();
        *ARect = QRect(QPoint(r.Left, r.Top), QPoint(r.Right - 1, r.Bottom - 1));
    }
    bool ok = false;
    const int32_t jour = bloc->Id().toInt(&ok);
    return ok ? jour : -1;
}

void TVWCustomMonthCalendar::ClicZone(const QPoint& APoint)
{
    const int32_t jour = JourSousPoint(APoint);
    if (jour < 0 || JourInterdit(jour)) return;
    SetDate(jour);
    if (OnNumberClick) OnNumberClick(this);
}

// ---- The drop-down -------------------------------------------------------------------------

TVWPopupMonthCalendar::TVWPopupMonthCalendar(TVWEditDateCalendar* AEdit) : inherited(AEdit), FEdit(AEdit)
{
    setWindowFlags(Qt::Popup | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::StrongFocus);
}

bool TVWPopupMonthCalendar::event(QEvent* AEvent)
{
    const bool r = inherited::event(AEvent);
    switch (AEvent->type()) {
    case QEvent::Hide:
        // the platform closes a pop-up on a click elsewhere: that is a close without a choice
        if (FEdit && FEdit->DroppedDown()) FEdit->CloseUp(false);
        break;
    case QEvent::WindowDeactivate:
        if (FEdit && FEdit->DroppedDown() && QApplication::activePopupWidget() == nullptr) FEdit->CloseUp(false);
        break;
    default:
        break;
    }
    return r;
}

void TVWPopupMonthCalendar::keyPressEvent(QKeyEvent* AEvent)
{
    inherited::keyPressEvent(AEvent);
    AEvent->accept();
    if (FEdit) FEdit->CloseUp(false);
}

void TVWPopupMonthCalendar::contextMenuEvent(QContextMenuEvent* AEvent)
{
    AEvent->accept();
}
