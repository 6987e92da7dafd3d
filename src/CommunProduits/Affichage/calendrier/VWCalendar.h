#pragma once
// The month calendar: a header band with the list of months and the year, and under it the days
// of one month drawn as an HTML table (a row of weekday names and six weeks). It applies date
// rules (a lowest and a highest date, forbidden weekdays, forbidden days), greys what they
// forbid, highlights the chosen date, frames today and shows the dates a customisation marks.
// A click on an allowed day chooses it. TVWPopupMonthCalendar is the drop-down of the date edit.
#include "CommunProduits/Affichage/conteneurs/VWSkinPanel.h"
#include "CommunProduits/Affichage/editions/VWComboBox.h"
#include "CommunProduits/Affichage/editions/VWSpinEdit.h"
#include "CommunProduits/Affichage/graphiques/DrawingZone.h"
#include "CommunProduits/Affichage/saisie/InterfacesControles.h"
#include "core/containers/TypeEnsemble.h"

#include <QRect>
#include <memory>

class THtmlDocument;
class TVWEditDateCalendar;
class TVWCustomMonthCalendar;

using TypeDatesInterdites = TypeEnsemble<TDateTime>;

// The month list of the header.
class TComboCalendar : public TVWComboBox
{
public:
    using TVWComboBox::TVWComboBox;

    // Set when the calendar is the drop-down of a date edit.
    TVWEditDateCalendar* EditDate = nullptr;
    TVWCustomMonthCalendar* Calendrier = nullptr;

protected:
    bool event(QEvent* AEvent) override;
};

// The year of the header.
class TSpinEditCalendar : public TVWSpinEdit
{
public:
    explicit TSpinEditCalendar(QWidget* AOwner = nullptr);

    TVWEditDateCalendar* EditDate = nullptr;
    TVWCustomMonthCalendar* Calendrier = nullptr;

    void ToucheDialogue(uint16_t AKey) override;

protected:
    // Tab in the inner edit, in a date edit's drop-down: handed over, then nothing else.
    bool eventFilter(QObject* AObjet, QEvent* AEvent) override;
};

// The days: a drawing zone that frames the day under the mouse and reports clicks.
class TZoneJoursCalendrier : public TVWDrawingZone
{
public:
    explicit TZoneJoursCalendrier(TVWCustomMonthCalendar* ACalendrier);
    // The frame drawn around the day under the mouse; empty when none.
    const QRect& RectSurvol() const { return FRectSurvol; }

protected:
    void mouseMoveEvent(QMouseEvent* AEvent) override;
    void mouseReleaseEvent(QMouseEvent* AEvent) override;
    void leaveEvent(QEvent* AEvent) override;
    void paintEvent(QPaintEvent* AEvent) override;

private:
    TVWCustomMonthCalendar* FCalendrier;
    QRect FRectSurvol;
};

class TVWCustomMonthCalendar : public TAvecInterfaces<TVWSkinPanel, IGestionCalendrier>
{
    VW_CLASS(TVWCustomMonthCalendar, TVWSkinPanel)
public:
    explicit TVWCustomMonthCalendar(QWidget* AOwner = nullptr);
    ~TVWCustomMonthCalendar() override;

    TDateTime Date() const { return FDate; }
    void SetDate(TDateTime AValeur);
    bool TodayDefault() const { return FTodayDefault; }
    void SetTodayDefault(bool AValeur);
    TbsDaysOfWeek FirstDayOfWeek() const { return FFirstDayOfWeek; }
    void SetFirstDayOfWeek(TbsDaysOfWeek AValeur);
    TbsDaysOfWeeks JoursInterdits() const { return FJoursInterdits; }
    void SetJoursInterdits(TbsDaysOfWeeks AValeur);
    TDateTime DateMin() const { return FDateMin; }
    TDateTime DateMax() const { return FDateMax; }
    TypeModeAffichageMois ModeAffichageMois() const { return FModeAffichageMois; }
    bool BoldDays() const { return FBoldDays; }
    void SetBoldDays(bool AValeur);
    void SetPersonnalisationCalendrier(IPersonnalisationCalendrier* AValeur);
    // The range and the date at once (the date edit's drop-down).
    void SetPlageDates(TDateTime A, TDateTime B, TDateTime ADate);
    void SetDatesInterdites(const TypeDatesInterdites& ADates) { FDatesInterdites = ADates; }
    const TypeDatesInterdites& DatesInterdites() const { return FDatesInterdites; }
    const TypeDatesMarquees& DatesMarquees() const { return FDatesMarquees; }
    double FacteurLargeur() const { return FFacteurLargeur; }
    // The size of the font of the days and the header.
    void SetTaillePolice(int32_t ATaille);

    TNotifyEvent OnNumberClick;

    // IGestionCalendrier
    bool InterdireDate(TDateTime ADate) override;
    bool InterdirePeriode(TDateTime APremier, TDateTime ADernier) override;
    void InterdireDates(const QList<TDateTime>& ADates) override;
    void SetDateMin(TDateTime ADate) override;
    void SetDateMax(TDateTime ADate) override;
    void SetModeAffichageMois(TypeModeAffichageMois AMode) override;
    void InterdireJour(int32_t AJour) override;

    bool JourInterdit(TDateTime ADate) const;
    // The date of cell 0 to 41 (row by row) of the shown month, and whether it belongs to it.
    TDateTime DateCellule(int32_t ACellule, bool* ADansLeMois = nullptr) const;
    // The HTML text of the days, as the next paint sets it.
    QString TableJours() const;
    // The first days of the months of the list, in list order.
    const QList<TDateTime>& MoisListes() const { return FMoisListes; }
    int32_t HauteurEntete() const;

    TComboCalendar* ListeMois() const { return FListeMois; }
    TSpinEditCalendar* SpinAnnee() const { return FSpinAnnee; }
    TZoneJoursCalendrier* Zone() const { return FZone; }
    THtmlDocument* Document() const { return FDocument.get(); }

    // Lays the calendar out: its size from the days' table, the header's controls, the zone.
    void Disposer();
    // The day under a point of the zone (its id), -1 when none; the cell's rectangle.
    int32_t JourSousPoint(const QPoint& APoint, QRect* ARect = nullptr) const;
    // A release over the zone at that point: chooses the day when allowed.
    void ClicZone(const QPoint& APoint);
    // The spin's change event.
    void ChangementAnnee();
    // The month list's change event.
    void ChangementMois();

protected:
    void ApresSkin() override;

private:
    friend class TZoneJoursCalendrier;
    void MiseAJourEntete();
    bool RemplirListeMois();
    void DessinerJours(TVWDrawingZone* AZone, TCanvas& ACanvas);
    void DeplacerDate(int32_t AMois, int32_t AAnnees);
    void PrepareDocument() const;
    void SurChangementMois(QObject*) { ChangementMois(); }
    void SurChangementAnnee(QObject*) { ChangementAnnee(); }

    TDateTime FDate = 0;
    bool FTodayDefault = true;
    TbsDaysOfWeek FFirstDayOfWeek = TbsDaysOfWeek::Mon;
    TbsDaysOfWeeks FJoursInterdits;
    TDateTime FDateMin = 0;
    TDateTime FDateMax = 0;
    TypeDatesInterdites FDatesInterdites;
    TypeDatesMarquees FDatesMarquees;
    TypeModeAffichageMois FModeAffichageMois = TypeModeAffichageMois::MAM_AnneeCivile;
    bool FBoldDays = false;
    QList<TDateTime> FMoisListes;
    double FFacteurLargeur = 1.5;
    bool FEncadrerJours = false;
    bool FGriserPasses = false;
    RefPtr<IPersonnalisationCalendrier> FPersonnalisation;
    TComboCalendar* FListeMois = nullptr;
    TSpinEditCalendar* FSpinAnnee = nullptr;
    TZoneJoursCalendrier* FZone = nullptr;
    std::unique_ptr<THtmlDocument> FDocument;
    TFont FPoliceJours;
    bool FCree = false;
    bool FEnRemplissage = false;
};

class TVWMonthCalendar : public TVWCustomMonthCalendar
{
    VW_CLASS(TVWMonthCalendar, TVWCustomMonthCalendar)
public:
    using inherited::inherited;
};

// The drop-down window of a date edit: a top-level pop-up that closes without a choice when it
// loses the activation (a click elsewhere, another window).
class TVWPopupMonthCalendar : public TVWMonthCalendar
{
    VW_CLASS(TVWPopupMonthCalendar, TVWMonthCalendar)
public:
    explicit TVWPopupMonthCalendar(TVWEditDateCalendar* AEdit);

    TVWEditDateCalendar* EditDate() const { return FEdit; }

protected:
    bool event(QEvent* AEvent) override;
    void keyPressEvent(QKeyEvent* AEvent) override;
    void contextMenuEvent(QContextMenuEvent* AEvent) override;

private:
    TVWEditDateCalendar* FEdit;
};

// Names of the user's locale: the long name of a month (1 to 12), a weekday's (1 = Sunday).
QString NomMoisLong(int32_t AMois);
QString NomJourSemaine(int32_t AJour, bool ALong);
