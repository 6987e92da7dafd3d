#pragma once
// The console's date field: a masked edit in the locale's date order whose button drops down a
// month calendar. It keeps a date (0 = none), corrects dates that break its rules (a lowest and
// a highest date, forbidden weekdays, forbidden days), tells in its tip why a typed date is
// refused, and reports changes through OnDateChanging and OnDateChange.
#include "CommunProduits/Affichage/calendrier/VWCalendar.h"
#include "CommunProduits/Affichage/controles/ComposantInterfacable.h"
#include "CommunProduits/Affichage/editions/VWEditMask.h"

#include <QPointer>

using TOnDateChanging = TMethode<void(QObject*, TDateTime AOldDate, TDateTime& ANewDate)>;

class TVWEditDateCalendar : public TVWCustomMaskEdit, public TAvecInterfaces<TComposantInterfacable, IGestionCalendrier>
{
    VW_CLASS(TVWEditDateCalendar, TComposantInterfacable)
public:
    explicit TVWEditDateCalendar(QWidget* AOwner = nullptr);
    ~TVWEditDateCalendar() override;

    TDateTime Date() const { return FDate; }
    void SetDate(TDateTime AValeur);
    void SetDateSansEvenement(TDateTime AValeur);
    TDateTime DateMin() const { return FDateMin; }
    TDateTime DateMax() const { return FDateMax; }
    TbsDaysOfWeeks JoursInterdits() const { return FJoursInterdits; }
    void SetJoursInterdits(TbsDaysOfWeeks AValeur) { FJoursInterdits = AValeur; }
    TypeModeAffichageMois ModeAffichageMois() const { return FModeAffichageMois; }
    bool TodayDefault() const { return FTodayDefault; }
    void SetTodayDefault(bool AValeur);
    const QString& FormatAffichage() const { return FFormatAffichage; }
    const QString& TexteMasqueVide() const { return FTexteMasqueVide; }
    TDateTime DateProchaineOuverture() const { return FDateProchaine; }

    TNotifyEvent OnDateChange;
    TOnDateChanging OnDateChanging;
    TNotifyEvent OnCloseUp;
    TNotifyEvent OnCancel;

    // IGestionCalendrier
    bool InterdireDate(TDateTime ADate) override;
    bool InterdirePeriode(TDateTime APremier, TDateTime ADernier) override;
    void InterdireDates(const QList<TDateTime>& ADates) override;
    void SetDateMin(TDateTime ADate) override;
    void SetDateMax(TDateTime ADate) override;
    void SetModeAffichageMois(TypeModeAffichageMois AMode) override { FModeAffichageMois = AMode; }
    void InterdireJour(int32_t AJour) override;

    // The date to use and why: 0 allowed, 1 out of the range, 2 a forbidden weekday, 3 a
    // forbidden day.
    TDateTime VerifierJour(TDateTime ADate, int32_t& ACode) const;
    bool DateAutorisee(TDateTime ADate) const;
    // The date a text gives with the display format; false when it gives none.
    bool LireDate(const QString& ATexte, TDateTime& ADate) const;
    QString DateEnTexte(TDateTime ADate) const;

    // Closes the drop-down, with the calendar's date when accepting.
    virtual void CloseUp(bool AAccepter);
    bool DroppedDown() const { return FDeroule; }
    TVWPopupMonthCalendar* Calendrier() const { return FCalendrier; }
    void DeroulerCalendrier();

protected:
    void DoButtonDown() override;
    void DoButtonUp() override {}
    void keyPressEvent(QKeyEvent* AEvent) override;

private:
    void Effacer();
    void TexteChange();
    void ValiderSaisie(QObject* ASender, bool& AAccepte);
    void SurClicJour(QObject*) { CloseUp(true); }

    TDateTime FDate = 0;
    TDateTime FDateProchaine = 0;
    TDateTime FDateMin = 0;
    TDateTime FDateMax = 0;
    TbsDaysOfWeeks FJoursInterdits;
    TypeDatesInterdites FDatesInterdites;
    TypeModeAffichageMois FModeAffichageMois = TypeModeAffichageMois::MAM_AnneeCivile;
    bool FTodayDefault = false;
    QString FFormatAffichage;
    QString FMasqueEdition;
    QString FTexteMasqueVide;
    QPointer<TVWPopupMonthCalendar> FCalendrier;
    bool FDeroule = false;
    bool FEnChangement = false;
};
