/*
 * Edits a date typed in a locale mask or picked in a drop-down month calendar. A change of text
 * goes through TexteChange, which parses it with LireDate, tests it with VerifierJour, then
 * updates FDate and raises the events; SetDate writes the text and so joins the same path, unless
 * FEnChangement is set to stop the loop. FDate is the current date, 0 when empty; FDateProchaine
 * is the date handed to the next drop-down with the bounds. DeroulerCalendrier copies the date
 * rules into a new calendar, and CloseUp reads the chosen date back and frees it later.
 */
#include "CommunProduits/Affichage/calendrier/VWEditDateCalendar.h"

#include "CommunProduits/Affichage/calendrier/OutilsDates.h"
#include "CommunProduits/Affichage/drawing/JeuxCouleurs.h"
#include "core/Format.h"
#include "serialisation/datetime/DateFormat.h"

#include <QScopedValueRollback>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QTimer>
#include <cmath>

using namespace OutilsDates;

TVWEditDateCalendar::TVWEditDateCalendar(QWidget* AOwner) : TVWCustomMaskEdit(AOwner)
{
    SetGlypheBouton(QString(QChar(0xF073)), clNone);
    GetFormatsDateLocale(FFormatAffichage, FMasqueEdition, FTexteMasqueVide);
    SetEditMask(FMasqueEdition);
    // Connected after the mask is set, so text written by the mask setup does not reach
    // TexteChange.
    connect(this, &QLineEdit::textChanged, this, [this] { TexteChange(); });
    OnValiderSaisie = TValiderSaisieProc::De<&TVWEditDateCalendar::ValiderSaisie>(this);
    // the date before the bounds exist: not adjusted
    FDate = Maintenant();
    FDateProchaine = FDate;
    {
        // Keeps TexteChange from treating this first text as an entry and testing it against
        // bounds that are not set yet.
        const QScopedValueRollback<bool> d(FEnChangement, true);
        SetTexte(DateEnTexte(FDate));
    }
    FDateMin = EncodeDate(1900, 12, 31);
    FDateMax = EncodeDate(2100, 12, 31);
}

TVWEditDateCalendar::~TVWEditDateCalendar()
{
    Destroying();
    if (FCalendrier) {
        // Marked closed first, so a CloseUp reached while the calendar is being destroyed returns
        // at once.
        FDeroule = false;
        delete FCalendrier.data();
    }
}

QString TVWEditDateCalendar::DateEnTexte(TDateTime ADate) const
{
    return FormaterDateHeure(FFormatAffichage, ADate);
}

// Reads the text position by position against the display format, so the order of day, month and
// year follows the locale. Separators must match exactly and blanks are skipped: with dd/mm/yyyy,
// " 5/03/2024" gives day 5, month 3, year 2024. Each part needs at least one digit.
bool TVWEditDateCalendar::LireDate(const QString& ATexte, TDateTime& ADate) const
{
    if (ATexte.size() != FFormatAffichage.size()) return false;
    int32_t valeurs[3] = {0, 0, 0};   // day, month, year
    int32_t chiffres[3] = {0, 0, 0};
    for (qsizetype i = 0; i < FFormatAffichage.size(); ++i) {
        const QChar f = FFormatAffichage[i].toLower();
        const int32_t k = f == u'd' ? 0 : f == u'm' ? 1 : f == u'y' ? 2 : -1;
        const QChar c = ATexte[i];
        if (k < 0) {
            if (c != FFormatAffichage[i]) return false;
            continue;
        }
        if (c == u' ') continue;
        // isDigit also accepts digits of other scripts, for which subtracting '0' would give a
        // wrong value.
        if (!c.isDigit() || c.unicode() > 127) return false;
        valeurs[k] = valeurs[k] * 10 + (c.unicode() - u'0');
        ++chiffres[k];
    }
    if (chiffres[0] == 0 || chiffres[1] == 0 || chiffres[2] == 0) return false;
    return TryEncodeDate(valeurs[2], valeurs[1], valeurs[0], ADate);
}

// Returns the date to use instead of ADate, and in ACode the first rule it breaks: 1 bounds, 2
// weekday, 3 forbidden day, 0 none. Out of bounds gives the nearest bound; the other two give the
// current FDate. A bound of 0 means no limit on that side.
TDateTime TVWEditDateCalendar::VerifierJour(TDateTime ADate, int32_t& ACode) const
{
    ACode = 1;
    if (FDateMin != 0 && ADate < FDateMin) return FDateMin;
    if (FDateMax != 0 && ADate > FDateMax) return FDateMax;
    ACode = 2;
    // JourDeLaSemaine counts from 1 for Sunday and the set from 0, so Sunday is tested as 0.
    if (FJoursInterdits.Contient(TbsDaysOfWeek(JourDeLaSemaine(ADate) - 1))) return FDate;
    ACode = 3;
    if (FDatesInterdites.Contains(std::trunc(ADate))) return FDate;
    ACode = 0;
    return ADate;
}

bool TVWEditDateCalendar::DateAutorisee(TDateTime ADate) const
{
    int32_t code = 0;
    VerifierJour(ADate, code);
    return code == 0;
}

void TVWEditDateCalendar::SetDate(TDateTime AValeur)
{
    if (AValeur == 0) {
        Effacer();
        return;
    }
    // Tested without the time: 18:00 on the last allowed day would otherwise exceed FDateMax,
    // which is held at midnight.
    if (!DateAutorisee(std::trunc(AValeur))) {
        int32_t code = 0;
        AValeur = VerifierJour(AValeur, code);
    }
    FDate = AValeur;
    FDateProchaine = AValeur;
    SetTexte(DateEnTexte(AValeur));
}

// Silences OnDateChange only; OnDateChanging can still run. The handler is put back even when
// SetDate throws.
void TVWEditDateCalendar::SetDateSansEvenement(TDateTime AValeur)
{
    TNotifyEvent garde = OnDateChange;
    OnDateChange = TNotifyEvent();
    try {
        SetDate(AValeur);
    } catch (...) {
        OnDateChange = garde;
        throw;
    }
    OnDateChange = garde;
}

// OnDateChanging may replace the proposed 0 with a date, which is then shown instead of the empty
// mask. FDateProchaine is left as it was.
void TVWEditDateCalendar::Effacer()
{
    const QScopedValueRollback<bool> d(FEnChangement, true);
    TDateTime nouvelle = 0;
    if (OnDateChanging) OnDateChanging(this, FDate, nouvelle);
    if (nouvelle != 0) SetTexte(DateEnTexte(nouvelle));
    else SetTexte(FTexteMasqueVide);
    FDate = nouvelle;
    if (OnDateChange) OnDateChange(this);
}

void TVWEditDateCalendar::SetDateMin(TDateTime ADate)
{
    FDateMin = std::trunc(ADate);
    // The newest bound wins: with a maximum of 10 March, a minimum of 20 March moves both to the
    // 20th.
    if (FDateMax < FDateMin) FDateMax = FDateMin;
    if (FDate != 0 && FDate < FDateMin) SetDateSansEvenement(FDateMin);
}

void TVWEditDateCalendar::SetDateMax(TDateTime ADate)
{
    FDateMax = std::trunc(ADate);
    if (FDateMin > FDateMax) FDateMin = FDateMax;
    if (FDate != 0 && FDate > FDateMax) SetDateSansEvenement(FDateMax);
}

void TVWEditDateCalendar::SetTodayDefault(bool AValeur)
{
    FTodayDefault = AValeur;
    if (AValeur) SetDate(std::trunc(Maintenant()));
}

bool TVWEditDateCalendar::InterdireDate(TDateTime ADate)
{
    // Stored without the time, because VerifierJour looks days up by their whole part.
    return FDatesInterdites.Add(std::trunc(ADate));
}

// Both ends are included: from 1 February 12:00 to 3 February 00:00 forbids three days. The result
// is that of the last day added, false when the period is reversed.
bool TVWEditDateCalendar::InterdirePeriode(TDateTime APremier, TDateTime ADernier)
{
    bool r = false;
    for (TDateTime d = std::trunc(APremier); d <= ADernier; d += 1) r = InterdireDate(d);
    return r;
}

void TVWEditDateCalendar::InterdireDates(const QList<TDateTime>& ADates)
{
    for (const TDateTime d : ADates) InterdireDate(d);
}

void TVWEditDateCalendar::InterdireJour(int32_t AJour)
{
    // 0 is Sunday and 6 Saturday; other values are ignored.
    if (AJour >= 0 && AJour <= 6) FJoursInterdits.Inclure(TbsDaysOfWeek(AJour));
}

void TVWEditDateCalendar::TexteChange()
{
    if (FEnChangement) return;
    const QString texte = Texte();
    TDateTime lue = 0;
    if (LireDate(texte, lue) && DateAutorisee(lue)) {
        AfficherInfo(QString());
        const qsizetype posAnnee = FFormatAffichage.indexOf(QLatin1Char('y'), 0, Qt::CaseInsensitive);
        bool ok = false;
        const int32_t annee = texte.mid(posAnnee, 4).trimmed().toInt(&ok);
        // A year below 1900 leaves the date unchanged and raises no event.
        if (!ok || annee < 1900) return;
        TDateTime nouvelle = lue;
        if (OnDateChanging) OnDateChanging(this, FDate, nouvelle);
        // From here SetDate rewrites the text without coming back into this method.
        const QScopedValueRollback<bool> d(FEnChangement, true);
        FDate = nouvelle;
        SetDate(nouvelle);
        if (OnDateChange) OnDateChange(this);
        return;
    }
    // An empty entry can appear as the stored empty mask, as the mask's own rendering of an empty
    // text, or as no text at all.
    if (texte == FTexteMasqueVide || texte == Masque().TexteDepuisAffichage(Masque().AffichageDepuisTexte(QString())) ||
        texte.isEmpty() || FDateProchaine == 0) {
        Effacer();
        return;
    }
    // A refused entry stays on screen with its reason, and FDate keeps its earlier value until
    // ValiderSaisie restores it.
    QString message;
    if (!LireDate(texte, lue)) {
        message = QStringLiteral("Ce format de date n'est pas valide");
    } else {
        int32_t code = 0;
        VerifierJour(lue, code);
        if (code == 1)
            message = Format(QStringLiteral("La date doit être comprise entre %s et %s"), DateEnTexte(FDateMin),
                             DateEnTexte(FDateMax));
        else if (code == 2)
            message = Format(QStringLiteral("Ce jour de la semaine (%s) n'est pas autorisé"),
                             NomJourSemaine(JourDeLaSemaine(lue), true));
        else if (code == 3)
            message = QStringLiteral("Cette date ne fait pas partie des dates autorisées");
    }
    AfficherInfo(message);
}

// Leaving the field is never blocked: text that is unreadable or forbidden is replaced by the
// current date, or cleared when there is none.
void TVWEditDateCalendar::ValiderSaisie(QObject*, bool& AAccepte)
{
    TDateTime lue = 0;
    if (!(LireDate(Texte(), lue) && DateAutorisee(lue))) {
        if (FDate != 0) {
            // the text changes back: the date is written even when it is the same one
            TDateTime d = FDate;
            SetDate(d);
            if (Texte() != DateEnTexte(d)) SetTexte(DateEnTexte(d));
        } else {
            Effacer();
        }
    }
    AAccepte = true;
}

void TVWEditDateCalendar::DoButtonDown()
{
    DeroulerCalendrier();
}

void TVWEditDateCalendar::DeroulerCalendrier()
{
    if (FDeroule) return;
    FDeroule = true;
    auto* c = new TVWPopupMonthCalendar(this);
    FCalendrier = c;
    c->OnNumberClick = TNotifyEvent::De<&TVWEditDateCalendar::SurClicJour>(this);
    c->SetTodayDefault(false);
    c->SetPlageDates(FDateMin, FDateMax, FDateProchaine);
    c->SetJoursInterdits(FJoursInterdits);
    c->SetPersonnalisationCalendrier(nullptr);
    c->SetDatesInterdites(FDatesInterdites);
    c->SetModeAffichageMois(FModeAffichageMois);
    c->SetFirstDayOfWeek(TbsDaysOfWeek::Mon);
    // pointSize is -1 for a font sized in pixels, hence the fallback to 8.
    c->SetTaillePolice(font().pointSize() > 0 ? font().pointSize() : 8);
    c->SetTodayDefault(FTodayDefault);
    if (!FTodayDefault) {
        if (FDate != 0 && DateAutorisee(FDate)) {
            c->SetDate(FDate);
        } else {
            // Without a usable date the calendar opens on today, brought within the bounds.
            TDateTime d = std::trunc(Maintenant());
            if (FDateMin != 0 && d < FDateMin) d = FDateMin;
            if (FDateMax != 0 && d > FDateMax) d = FDateMax;
            c->SetDate(d);
        }
    }
    c->hide();
    // Sizes the calendar before its width and height are used to place it.
    c->Disposer();

    const QPoint origine = mapToGlobal(QPoint(0, 0));
    QScreen* ecran = QGuiApplication::screenAt(origine);
    if (!ecran) ecran = screen();
    const QRect travail = ecran ? ecran->availableGeometry() : QRect(0, 0, 1 << 20, 1 << 20);
    int32_t gauche = origine.x();
    // Too far right, it aligns its right edge with the edit's: at x 1800 with an edit 100 wide, a
    // calendar 250 wide on a 1920 screen moves to 1650. QRect::right() is the last pixel inside,
    // hence the + 1.
    if (gauche + c->width() > travail.right() + 1) gauche = origine.x() + width() - c->width();
    int32_t haut = origine.y() + height();
    // Without room below, it opens above the edit.
    if (haut + c->height() > travail.bottom() + 1) haut = origine.y() - c->height();
    c->move(gauche, haut);
    c->show();
    c->Zone()->Repaint();
    c->setFocus(Qt::PopupFocusReason);

    TDateTime lue = 0;
    if (LireDate(Texte(), lue) && DateAutorisee(lue)) FDateProchaine = lue;
}

void TVWEditDateCalendar::CloseUp(bool AAccepter)
{
    if (!FDeroule || !FCalendrier) return;
    // Cleared before hiding, since losing the activation may call CloseUp again.
    FDeroule = false;
    QPointer<TVWPopupMonthCalendar> c = FCalendrier;
    c->hide();
    if (OnCloseUp) OnCloseUp(this);
    // The OnCloseUp handler may have destroyed the calendar, so the guarded pointer is tested
    // again.
    if (AAccepter && c) SetDate(c->Date());
    // freed later: the calendar may be inside one of its own handlers
    QTimer::singleShot(0, this, [this, c] {
        if (!c) return;
        // If the drop-down was reopened meanwhile, FCalendrier is already the new calendar: it is
        // kept and only the old one is deleted.
        if (FCalendrier == c && !FDeroule) FCalendrier = nullptr;
        if (!FDeroule || FCalendrier != c) delete c.data();
    });
    if (isEnabled() && isVisible()) setFocus(Qt::OtherFocusReason);
}

void TVWEditDateCalendar::keyPressEvent(QKeyEvent* AEvent)
{
    // While the calendar is open, a key reaching the edit cancels it without a choice and is not
    // typed.
    if (FDeroule) {
        AEvent->accept();
        if (OnCancel) OnCancel(this);
        CloseUp(false);
        return;
    }
    TVWCustomMaskEdit::keyPressEvent(AEvent);
}
