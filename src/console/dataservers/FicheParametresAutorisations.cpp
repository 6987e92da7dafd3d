/*
 * Lets the user set a timetable grid in a modal dialog: the first Monday and last Sunday, the
 * working days, the number and length of the sequences in a day, and how each sequence is cut into
 * steps. ChoisirParametresGrille creates the dialog, passes the caller's grid to Initialiser, runs
 * it and copies the result back after a validation. In between, the handlers work on FGrille, the
 * dialog's own copy, and refresh the computed labels from it. The last Sunday is the exception: it
 * stays in its editor until OKBtnClick turns the two dates into a number of weeks. Durations are
 * fractions of a day throughout, rounded to whole minutes before they are compared or divided.
 */
#include "console/dataservers/FicheParametresAutorisations.h"
#include "console/dataservers/CheminsServeur.h"

#include "CommunProduits/Affichage/boutons/VWRadioCheck.h"
#include "CommunProduits/Affichage/boutons/VWStdCtrls.h"
#include "CommunProduits/Affichage/calendrier/VWEditDateCalendar.h"
#include "CommunProduits/Affichage/dialogues/VWNCheckBox.h"
#include "CommunProduits/Affichage/drawing/MessageSimple.h"
#include "CommunProduits/Affichage/editions/VWComboBox.h"
#include "CommunProduits/Affichage/editions/VWNumericEdit.h"
#include "CommunProduits/Affichage/libelles/VWLabel.h"
#include "core/Format.h"
#include "core/ResourceString.h"
#include "serialisation/datetime/DateFormat.h"
#include "sessions/types/TypesBaseUtilisateurs.h"

#include <QGridLayout>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <cmath>
#include <memory>

VW_RESOURCESTRING(SGrilleTitre, "Paramétrage de la grille horaire");
VW_RESOURCESTRING(SGrilleValider, "Valider");
VW_RESOURCESTRING(SGrilleAnnuler, "Annuler");
VW_RESOURCESTRING(SGrilleAide, "Aide");
VW_RESOURCESTRING(SGrilleTitreDate, "Durée de votre emploi du temps");
VW_RESOURCESTRING(SGrillePremierLundi, "Premier lundi");
VW_RESOURCESTRING(SGrilleDernierDimanche, "Dernier dimanche");
VW_RESOURCESTRING(SGrilleTitreJourOuvre, "Choisissez vos jours ouvrés (en blanc) ");
// The text promises white for working days and grey for the others, so it has to agree with the
// colours TListeJoursOuvres::paintEvent uses.
VW_RESOURCESTRING(SGrilleJourOuvreInfo, "Votre semaine peut comporter de 1 à 7 jours que vous enlevez ou remettez d'un clic. Les jours en gris ne seront pas pris en compte dans la base.");
VW_RESOURCESTRING(SGrilleTitreDecoupageJournee, "Découpage d'une journée");
VW_RESOURCESTRING(SGrilleNombreSequence, "Nombre de séquences :");
VW_RESOURCESTRING(SGrilleDureeSequence, "Durée d'une séquence :");
VW_RESOURCESTRING(SGrilleDureeTotale, "Durée totale d'une journée :");
VW_RESOURCESTRING(SGrilleSequencesInfo1, "La durée d'une séquence sert au calcul des services des enseignants.");
VW_RESOURCESTRING(SGrilleSequencesInfo2, "10 séquences de 60 minutes correspondent à une journée se déroulant entre 8h00 et 18h00.");
VW_RESOURCESTRING(SGrilleTitreDecoupageSequence, "Découpage d'une séquence");
VW_RESOURCESTRING(SGrilleAucun, "Aucun");
VW_RESOURCESTRING(SGrilleEn2, "en 2");
VW_RESOURCESTRING(SGrilleEn3, "en 3");
VW_RESOURCESTRING(SGrilleEn4, "en 4");
VW_RESOURCESTRING(SGrilleEn6, "en 6");
VW_RESOURCESTRING(SGrilleEn12, "en 12");
VW_RESOURCESTRING(SGrilleDureePasHoraire, "Durée de chaque pas horaire :");
VW_RESOURCESTRING(SGrillePasHoraireInfo1, "Le découpage des séquences permet de créer des cours en demi-heure, quart d'heure...");
VW_RESOURCESTRING(SGrillePasHoraireInfo2, "Un découpage en 2 crée 2 pas de 30 min. permettant la création de cours  de 30 minutes, 1h, 1h30, 2h00, 2h30...");
VW_RESOURCESTRING(SGrilleHeures, "Heures");
VW_RESOURCESTRING(SGrilleMinutes, "minutes");
VW_RESOURCESTRING(SGrilleSequences, "séquences");
VW_RESOURCESTRING(SGrilleDebutApresFin, "La date de début est plus grande que la date de fin.");
// The numbered placeholders follow the argument list in OKBtnClick: first date, last date, number
// of weeks. SGrilleMaxSemaines is added after it on a new line of the same message.
VW_RESOURCESTRING(SGrilleTropDeSemaines, "Votre année scolaire définie du %0:s au %1:s, soit sur %2:d semaines.");
VW_RESOURCESTRING(SGrilleMaxSemaines, "Vous ne pouvez pas dépasser les 62 semaines.");
VW_RESOURCESTRING(SGrilleJourneeTropLongue, "La durée maximale d'une journée est 24 heures.");
VW_RESOURCESTRING(SGrillePasNonEntier, "Un pas horaire doit être un nombre de minutes pleines. La durée d'une séquence doit être divisible par le nombre de découpage d'une séquence.");
VW_RESOURCESTRING(SGrilleTropDeSequencesEn12, "Le découpage d'une séquence en 12 ne permet pas d'avoir plus de 21 séquences dans la journée.");
VW_RESOURCESTRING(SGrilleConserverQuestion, "Conserver la durée des cours...");
VW_RESOURCESTRING(SGrilleConserverSequence, "... en nombre de séquences.");
VW_RESOURCESTRING(SGrilleConserverDuree, "... en nombre d'heures.");

namespace {

// Steps per sequence for each radio button. The order must be that of BoutonsPas(), since both are
// read with the same index; index 0 is "Aucun", which leaves the sequence as a single step.
constexpr uint32_t PasDesBoutons[6] = {1, 2, 3, 4, 6, 12};

// Converts a fraction of a day to minutes. Rounding matters because a value such as 50 / 1440 may
// not multiply back to exactly 50, and callers apply % and exact comparisons to the result.
int64_t EnMinutes(double ADuree)
{
    return std::llround(ADuree * 1440.0);
}

// The time separator of the user's locale, as its short time format writes it.
QString SeparateurHeures()
{
    const QString f = QLocale().timeFormat(QLocale::ShortFormat);
    // Looks for the last letter of the hour field and returns the character after it. With "HH:mm"
    // the first H is skipped because another H follows it, and the second gives ":".
    for (qsizetype i = 0; i + 1 < f.size(); ++i)
        if ((f[i] == u'H' || f[i] == u'h') && f[i + 1] != f[i]) return QString(f[i + 1]);
    return QStringLiteral(":");
}

QString DateCourte(TDateTime ADate)
{
    return QDateTimeDepuisDateHeure(ADate).date().toString(FormatSettings().ShortDateFormat);
}

// Creates a label that wraps its text and belongs to AParent, which deletes it. The caption is
// left empty here; FormCreate sets the fixed texts and the MiseAJour methods the computed ones.
TVWLabel* Libelle(QWidget* AParent, const char* ANom, bool AGras = false, bool ARouge = false)
{
    auto* l = new TVWLabel(AParent);
    l->setObjectName(QLatin1String(ANom));
    l->SetWordWrap(true);
    // The font is changed on a copy, so it has no effect until SetFont puts it back.
    TFont f = l->Font();
    if (AGras) f.Style.Inclure(TFontStyle::fsBold);
    if (ARouge) f.Color = clRed;
    l->SetFont(f);
    return l;
}

} // namespace

// Gathers the values into a grid without checking them. Despite their names, the dialog uses
// APlacesParHeure as the number of steps in a sequence and AHeuresParJour as the number of
// sequences in a day: with 90-minute sequences and 2 places, a step lasts 45 minutes.
// ADureeSequence is a fraction of a day, so one hour is 1.0 / 24.
TypeParametresGrilleNouvelleBase ParametresGrille(TDateTime ADatePremierLundi, TypeEnsembleJoursMD AJoursOuvres, uint32_t APlacesParHeure,
                                                  uint32_t AHeuresParJour, uint32_t ANombreSemaines, double ADureeSequence)
{
    TypeParametresGrilleNouvelleBase g;
    g.FDatePremierLundi = ADatePremierLundi;
    g.FJoursOuvres = AJoursOuvres;
    g.FPlacesParHeure = APlacesParHeure;
    g.FHeuresParJour = AHeuresParJour;
    g.FNombreSemaines = ANombreSemaines;
    g.FDureeSequence = ADureeSequence;
    return g;
}

// Builds a starting grid from fixed values, the date alone depending on the current day: Monday to
// Saturday, 10 sequences of one hour cut in 2, over 52 weeks. That gives a 10-hour day with
// 30-minute steps.
TypeParametresGrilleNouvelleBase ParametresGrilleSelonPays()
{
    using J = TypeJourMD;
    // Midnight is given explicitly so that the time of day does not enter the date calculation.
    const TDateTime aujourdhui = DateHeureDepuisQDateTime(QDateTime(QDate::currentDate(), QTime(0, 0)));
    TypeEnsembleJoursMD jours;
    for (J j : {J::MD_Lundi, J::MD_Mardi, J::MD_Mercredi, J::MD_Jeudi, J::MD_Vendredi, J::MD_Samedi}) jours.Inclure(j);
    return ParametresGrille(TMethodesCalendrier::LundiLePlusProche(aujourdhui), jours, 2, 10, 52, 1.0 / 24);
}

// Counts whole weeks with both end days included. From a Monday to the Sunday six days later is 7
// days, so 1 week; to the Sunday just before that Monday is 0 days, so 0, and earlier Sundays give
// negative counts. OKBtnClick relies on this to recognise dates in the wrong order.
int32_t NombreSemainesEntre(TDateTime APremier, TDateTime ADernier)
{
    // Each date is floored before the subtraction so that a time of day in either of them cannot
    // change the count.
    const int64_t jours = int64_t(std::floor(ADernier)) - int64_t(std::floor(APremier)) + 1;
    return int32_t(jours / 7);
}

// ---------------------------------------------------------------- the working days

TListeJoursOuvres::TListeJoursOuvres(QWidget* AParent) : QWidget(AParent)
{
    setObjectName(QStringLiteral("ListeJoursOuvres"));
    setFixedSize(sizeHint());
}

QSize TListeJoursOuvres::sizeHint() const
{
    // The extra pixel holds the right border of the seventh cell: drawRect draws its right and
    // bottom lines one pixel beyond the rectangle's width and height. paintEvent takes one pixel
    // off the height for the same reason.
    return {7 * LargeurColonne + 1, 22};
}

// Returns the column under a point, from 0 to 6, or -1 outside the cells. Negative x is refused
// first, because the integer division would round a small negative value to column 0. The border
// pixel at the far right would give 7 and is refused too.
int32_t TListeJoursOuvres::ColonneEn(const QPoint& APoint) const
{
    if (APoint.x() < 0 || APoint.y() < 0 || APoint.y() >= height()) return -1;
    const int32_t c = APoint.x() / LargeurColonne;
    return c < 7 ? c : -1;
}

void TListeJoursOuvres::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QColor trait = palette().color(QPalette::Mid);
    for (int32_t c = 0; c < 7; ++c) {
        const QRect r(c * LargeurColonne, 0, LargeurColonne, height() - 1);
        // Columns start at 0 and the day values at 1, with Monday first. The last column is
        // therefore day 7, while its name is found at index 7 % 7 = 0, Sunday.
        const bool ouvre = Jours.Contient(TypeJourMD(c + 1));
        // the dialog says the working days are white, in both looks
        p.fillRect(r, ouvre ? QColor(Qt::white) : QColor(0xA8, 0xA8, 0xA8));
        p.setPen(trait);
        p.drawRect(r);
        p.setPen(ouvre ? QColor(Qt::black) : QColor(0x30, 0x30, 0x30));
        // the day names run from Sunday (0)
        p.drawText(r, Qt::AlignCenter, TJourMD::JourToStr((c + 1) % 7, true, false, false));
    }
}

// Only reports the click: the days shown do not change until the owner's SurBasculement has
// updated Jours and asked for a repaint. Other mouse buttons, points outside the cells and an
// unset callback do nothing.
void TListeJoursOuvres::mousePressEvent(QMouseEvent* AEvent)
{
    if (AEvent->button() != Qt::LeftButton) return;
    const int32_t c = ColonneEn(AEvent->position().toPoint());
    if (c >= 0 && SurBasculement) SurBasculement(c + 1);
}

// ---------------------------------------------------------------- the dialog

TFicheParametresAutorisations::TFicheParametresAutorisations(QObject* AOwner) : TVWSkinForm(AOwner, 1)
{
    setObjectName(QStringLiteral("FicheParametresAutorisations"));
    SetPosition(TPosition::poMainFormCenter);
    // The panels are stacked in one column, so hiding one, as Initialiser does with pnlDate, lets
    // the others move up.
    auto* colonne = new QVBoxLayout(Contenu());
    colonne->setContentsMargins(12, 10, 12, 8);
    colonne->setSpacing(8);

    pnlDate = new QWidget(Contenu());
    pnlDate->setObjectName(QStringLiteral("pnlDate"));
    {
        auto* g = new QGridLayout(pnlDate);
        g->setContentsMargins(0, 0, 0, 0);
        lblTitreDate = Libelle(pnlDate, "lblTitreDate", true);
        lblPremierLundi1 = Libelle(pnlDate, "lblPremierLundi1");
        Edit1erLundi = new TVWEditDateCalendar(pnlDate);
        Edit1erLundi->setObjectName(QStringLiteral("Edit1erLundi"));
        lblDernierDimanche = Libelle(pnlDate, "lblDernierDimanche");
        VWEditDateDimanche = new TVWEditDateCalendar(pnlDate);
        VWEditDateDimanche->setObjectName(QStringLiteral("VWEditDateDimanche"));
        g->addWidget(lblTitreDate, 0, 0, 1, 4);
        g->addWidget(lblPremierLundi1, 1, 0);
        g->addWidget(Edit1erLundi, 1, 1);
        g->addWidget(lblDernierDimanche, 1, 2);
        g->addWidget(VWEditDateDimanche, 1, 3);
        g->setColumnStretch(3, 1);
    }
    colonne->addWidget(pnlDate);

    pnlJourOuvres = new QWidget(Contenu());
    pnlJourOuvres->setObjectName(QStringLiteral("pnlJourOuvres"));
    {
        auto* v = new QVBoxLayout(pnlJourOuvres);
        v->setContentsMargins(0, 0, 0, 0);
        lblTitreJourOuvre = Libelle(pnlJourOuvres, "lblTitreJourOuvre", true);
        VWJourOuvreInfo1 = Libelle(pnlJourOuvres, "VWJourOuvreInfo1");
        ListeJoursOuvres = new TListeJoursOuvres(pnlJourOuvres);
        v->addWidget(lblTitreJourOuvre);
        v->addWidget(VWJourOuvreInfo1);
        v->addWidget(ListeJoursOuvres);
    }
    colonne->addWidget(pnlJourOuvres);

    pnlDecoupageJournee = new QWidget(Contenu());
    pnlDecoupageJournee->setObjectName(QStringLiteral("pnlDecoupageJournee"));
    {
        auto* g = new QGridLayout(pnlDecoupageJournee);
        g->setContentsMargins(0, 0, 0, 0);
        VWTitreDecoupageJournee = Libelle(pnlDecoupageJournee, "VWTitreDecoupageJournee", true);
        LabelNombreSequence = Libelle(pnlDecoupageJournee, "LabelNombreSequence");
        CBSequences = new TVWComboBox(pnlDecoupageJournee);
        CBSequences->setObjectName(QStringLiteral("CBSequences"));
        LabelDureeSequence = Libelle(pnlDecoupageJournee, "LabelDureeSequence");
        EditDureeSequence = new TVWNumericEdit(pnlDecoupageJournee);
        EditDureeSequence->setObjectName(QStringLiteral("EditDureeSequence"));
        // Durations are typed as whole numbers; the unit comes from ComboUniteDuree beside the
        // field.
        EditDureeSequence->SetValueType(TypeValueType::vtInteger);
        EditDureeSequence->setFixedWidth(60);
        ComboUniteDuree = new TVWComboBox(pnlDecoupageJournee);
        ComboUniteDuree->setObjectName(QStringLiteral("ComboUniteDuree"));
        LabelDureeTotale = Libelle(pnlDecoupageJournee, "LabelDureeTotale");
        LabelCalculDureeTotale = Libelle(pnlDecoupageJournee, "LabelCalculDureeTotale", true);
        LabelSequencesInfo1 = Libelle(pnlDecoupageJournee, "LabelSequencesInfo1");
        LabelSequencesInfo2 = Libelle(pnlDecoupageJournee, "LabelSequencesInfo2", false, true);
        g->addWidget(VWTitreDecoupageJournee, 0, 0, 1, 4);
        g->addWidget(LabelNombreSequence, 1, 0);
        g->addWidget(CBSequences, 1, 1, 1, 2);
        g->addWidget(LabelDureeSequence, 2, 0);
        g->addWidget(EditDureeSequence, 2, 1);
        g->addWidget(ComboUniteDuree, 2, 2);
        g->addWidget(LabelDureeTotale, 3, 0);
        g->addWidget(LabelCalculDureeTotale, 3, 1, 1, 2);
        g->addWidget(LabelSequencesInfo1, 4, 0, 1, 4);
        g->addWidget(LabelSequencesInfo2, 5, 0, 1, 4);
        g->setColumnStretch(3, 1);
    }
    colonne->addWidget(pnlDecoupageJournee);

    pnlDecoupageSequence = new QWidget(Contenu());
    pnlDecoupageSequence->setObjectName(QStringLiteral("pnlDecoupageSequence"));
    {
        auto* v = new QVBoxLayout(pnlDecoupageSequence);
        v->setContentsMargins(0, 0, 0, 0);
        lblTitreDecoupageSequence = Libelle(pnlDecoupageSequence, "lblTitreDecoupageSequence", true);
        v->addWidget(lblTitreDecoupageSequence);
        auto* boutons = new QHBoxLayout;
        const char* noms[6] = {"Aucun", "en2", "en3", "en4", "en6", "en12"};
        // Pairs each created button with the member that must point to it. Names, members and
        // PasDesBoutons all follow the same order, from no cut to a cut in 12, so a new choice has
        // to be added to each of them.
        TVWRadioButton** champs[6] = {&Aucun, &en2, &en3, &en4, &en6, &en12};
        for (size_t i = 0; i < 6; ++i) {
            auto* b = new TVWRadioButton(pnlDecoupageSequence);
            b->setObjectName(QLatin1String(noms[i]));
            b->OnClick = TNotifyEvent::De<&TFicheParametresAutorisations::RadioButtonClick>(this);
            *champs[i] = b;
            boutons->addWidget(b);
        }
        boutons->addStretch(1);
        v->addLayout(boutons);
        auto* pas = new QHBoxLayout;
        LabelDureePasHoraire = Libelle(pnlDecoupageSequence, "LabelDureePasHoraire");
        // Wrapping is turned off for this caption, and the value after it takes the remaining
        // width, so the two read as one line.
        LabelDureePasHoraire->SetWordWrap(false);
        LabelCalculDureePasHoraire = Libelle(pnlDecoupageSequence, "LabelCalculDureePasHoraire", true);
        pas->addWidget(LabelDureePasHoraire);
        pas->addWidget(LabelCalculDureePasHoraire, 1);
        v->addLayout(pas);
        LabelPasHoraireInfo1 = Libelle(pnlDecoupageSequence, "LabelPasHoraireInfo1");
        LabelPasHoraireInfo2 = Libelle(pnlDecoupageSequence, "LabelPasHoraireInfo2", false, true);
        v->addWidget(LabelPasHoraireInfo1);
        v->addWidget(LabelPasHoraireInfo2);
    }
    colonne->addWidget(pnlDecoupageSequence);

    PanelBoutons = new QWidget(Contenu());
    PanelBoutons->setObjectName(QStringLiteral("PanelBoutons"));
    {
        auto* h = new QHBoxLayout(PanelBoutons);
        h->setContentsMargins(0, 6, 0, 0);
        // the three buttons touch, the last at the right edge
        h->setSpacing(0);
        h->addStretch(1);
        BtnFicheAide = new TVWButton(PanelBoutons);
        BtnFicheAide->setObjectName(QStringLiteral("BtnFicheAide"));
        CancelBtn = new TVWButton(PanelBoutons);
        CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
        CancelBtn->ModalResult = mrCancel;
        OKBtn = new TVWButton(PanelBoutons);
        OKBtn->setObjectName(QStringLiteral("OKBtn"));
        // Unlike CancelBtn, this button is given no ModalResult here: the dialog must stay open
        // when a check fails, so OKBtnClick closes it itself with done(mrOk).
        OKBtn->OnClick = TNotifyEvent::De<&TFicheParametresAutorisations::OKBtnClick>(this);
        for (TVWButton* b : {BtnFicheAide, CancelBtn, OKBtn}) {
            b->setFixedSize(80, 24);
            h->addWidget(b);
        }
    }
    colonne->addWidget(PanelBoutons);

    // One formatter serves both computed labels, the length of the day and that of a step, so they
    // are written alike. It must exist before Initialiser runs, which fills both.
    FFormatDuree = RefPtr<IGestionFormatDuree>(NewObject<TImplGestionFormatDuree>(
        TypeFormatDureeEnChaine::fdcHeuresMinutes, SeparateurHeures(), QString(), QString(FormatSettings().ThousandSeparator), 0.0));
    FormCreate();

    // These handlers are attached after FormCreate, so filling the combo boxes and choosing their
    // first index there cannot call them while FGrille has not yet been loaded.
    Edit1erLundi->OnDateChange = TNotifyEvent::De<&TFicheParametresAutorisations::Edit1erLundiDateChange>(this);
    VWEditDateDimanche->OnDateChange = TNotifyEvent::De<&TFicheParametresAutorisations::VWEditDateDimancheDateChange>(this);
    ListeJoursOuvres->SurBasculement = [this](int32_t AJour) { BasculerJour(AJour); };
    CBSequences->OnChange = TNotifyEvent::De<&TFicheParametresAutorisations::CBSequencesChange>(this);
    ComboUniteDuree->OnChange = TNotifyEvent::De<&TFicheParametresAutorisations::ComboUniteDureeChange>(this);
    EditDureeSequence->OnChange = TNotifyEvent::De<&TFicheParametresAutorisations::EditDureeSequenceChange>(this);
    // The width set here is kept; Initialiser adjusts only the height once it knows which panels
    // are visible.
    resize(560, colonne->sizeHint().height());
}

void TFicheParametresAutorisations::FormCreate()
{
    setWindowTitle(LoadResString(SGrilleTitre));
    OKBtn->SetCaption(LoadResString(SGrilleValider));
    CancelBtn->SetCaption(LoadResString(SGrilleAnnuler));
    BtnFicheAide->SetCaption(LoadResString(SGrilleAide));
    lblTitreDate->SetCaption(LoadResString(SGrilleTitreDate));
    lblPremierLundi1->SetCaption(LoadResString(SGrillePremierLundi));
    lblDernierDimanche->SetCaption(LoadResString(SGrilleDernierDimanche));
    lblTitreJourOuvre->SetCaption(LoadResString(SGrilleTitreJourOuvre));
    VWJourOuvreInfo1->SetCaption(LoadResString(SGrilleJourOuvreInfo));
    VWTitreDecoupageJournee->SetCaption(LoadResString(SGrilleTitreDecoupageJournee));
    LabelNombreSequence->SetCaption(LoadResString(SGrilleNombreSequence));
    LabelDureeSequence->SetCaption(LoadResString(SGrilleDureeSequence));
    LabelDureeTotale->SetCaption(LoadResString(SGrilleDureeTotale));
    LabelSequencesInfo1->SetCaption(LoadResString(SGrilleSequencesInfo1));
    LabelSequencesInfo2->SetCaption(LoadResString(SGrilleSequencesInfo2));
    lblTitreDecoupageSequence->SetCaption(LoadResString(SGrilleTitreDecoupageSequence));
    Aucun->SetCaption(LoadResString(SGrilleAucun));
    en2->SetCaption(LoadResString(SGrilleEn2));
    en3->SetCaption(LoadResString(SGrilleEn3));
    en4->SetCaption(LoadResString(SGrilleEn4));
    en6->SetCaption(LoadResString(SGrilleEn6));
    en12->SetCaption(LoadResString(SGrilleEn12));
    LabelDureePasHoraire->SetCaption(LoadResString(SGrilleDureePasHoraire));
    LabelPasHoraireInfo1->SetCaption(LoadResString(SGrillePasHoraireInfo1));
    LabelPasHoraireInfo2->SetCaption(LoadResString(SGrillePasHoraireInfo2));
    // The order matters: UniteMinutes takes index 1 to mean minutes, and Initialiser selects the
    // unit by the same indexes.
    ComboUniteDuree->addItem(LoadResString(SGrilleHeures));
    ComboUniteDuree->addItem(LoadResString(SGrilleMinutes));
    // Item n sits at index n - 1, which is why the code adds or removes 1 when it passes between
    // the combo box and FHeuresParJour. Index 9 below is thus 10 sequences.
    for (int n = 1; n <= 24; ++n) CBSequences->addItem(QString::number(n) + u' ' + LoadResString(SGrilleSequences));
    CBSequences->setCurrentIndex(9);
    BtnFicheAide->setProperty("vwAide", QStringLiteral("MFicheCreationBase"));
}

bool TFicheParametresAutorisations::UniteMinutes() const
{
    return ComboUniteDuree->currentIndex() == 1;
}

// Loads a grid into the controls and must be called before the dialog is shown. AConversion hides
// the dates and the help button, and lets OKBtnClick ask how existing courses keep their duration.
void TFicheParametresAutorisations::Initialiser(bool AConversion, const TypeParametresGrilleNouvelleBase& AGrille)
{
    // While this is set, the handlers of the combo boxes and of the duration field return at once.
    // Otherwise changing the unit would recompute FGrille.FDureeSequence from a field that has not
    // yet received its new value.
    FEnInitialisation = true;
    FConversion = AConversion;
    BtnFicheAide->setVisible(!AConversion);
    FGrille = AGrille;
    // Kept apart from FGrille, which the user's edits change, so that OKBtnClick can tell whether
    // the duration is really different.
    FDureeSequenceInitiale = AGrille.FDureeSequence;
    Edit1erLundi->SetDateSansEvenement(FGrille.FDatePremierLundi);
    // The last Sunday is not stored in the grid but derived from it: 52 weeks put it 363 days
    // after the first Monday, and NombreSemainesEntre finds 364 / 7 = 52 again.
    VWEditDateDimanche->SetDateSansEvenement(FGrille.FDatePremierLundi + 7.0 * FGrille.FNombreSemaines - 1);
    const std::array<TVWRadioButton*, 6> boutons = BoutonsPas();
    // A number of steps that matches no button leaves them all unticked, and FGrille keeps that
    // number until a button is clicked.
    for (size_t i = 0; i < 6; ++i) boutons[i]->SetCheckedSansClick(PasDesBoutons[i] == FGrille.FPlacesParHeure);
    if (FGrille.FHeuresParJour >= 1 && FGrille.FHeuresParJour <= 24) CBSequences->setCurrentIndex(int(FGrille.FHeuresParJour) - 1);
    // Whole hours are shown in hours and the rest in minutes: 120 minutes appears as 2 hours, 90
    // as 90 minutes. The upper bounds, 720 minutes and 12 hours, are the same duration. The bounds
    // are set before the value so that it is entered under the right range.
    const int64_t minutes = EnMinutes(FGrille.FDureeSequence);
    if (minutes % 60 != 0) {
        ComboUniteDuree->setCurrentIndex(1);
        EditDureeSequence->SetMinValue(1);
        EditDureeSequence->SetMaxValue(720);
        EditDureeSequence->SetValueSansEvenement(double(minutes));
    } else {
        ComboUniteDuree->setCurrentIndex(0);
        EditDureeSequence->SetMinValue(1);
        EditDureeSequence->SetMaxValue(12);
        EditDureeSequence->SetValueSansEvenement(double(minutes / 60));
    }
    // Comes after the buttons have been ticked, because it examines the ticked one and may put the
    // grid back to a single step.
    ActiverBoutonsPas();
    MiseAJourDureeJournee();
    MiseAJourDureePasHoraire();
    ListeJoursOuvres->Jours = FGrille.FJoursOuvres;
    ListeJoursOuvres->update();
    // The hidden editors still hold their dates, and OKBtnClick still reads them to compute the
    // number of weeks.
    if (AConversion) pnlDate->hide();
    OKBtn->setEnabled(!FGrille.FJoursOuvres.EstVide());
    // The layout is brought up to date first, so that the new height takes account of a hidden
    // date panel.
    Contenu()->layout()->activate();
    resize(width(), Contenu()->layout()->sizeHint().height());
    FEnInitialisation = false;
}

// Reads the field in the chosen unit and stores it as a fraction of a day: 90 minutes becomes 90 /
// 1440 = 0.0625, and 2 hours 2 / 24. Decimals are dropped. When the field gives no number (NaN),
// the last valid duration and the labels stay as they are.
void TFicheParametresAutorisations::CalculerDureeSequence()
{
    const double v = std::trunc(EditDureeSequence->GetValue());
    if (std::isnan(v)) return;
    FGrille.FDureeSequence = v / (UniteMinutes() ? 1440.0 : 24.0);
    MiseAJourDureeJournee();
    MiseAJourDureePasHoraire();
}

// Number of sequences times their duration: 10 sequences of 55 minutes show 9 hours 10. A total
// above 24 hours can be displayed; it is refused at validation.
void TFicheParametresAutorisations::MiseAJourDureeJournee()
{
    LabelCalculDureeTotale->SetCaption(FFormatDuree->DureeEnChaine(FGrille.FDureeSequence * FGrille.FHeuresParJour));
}

void TFicheParametresAutorisations::MiseAJourDureePasHoraire()
{
    // Zero steps counts as one, which avoids a division by zero; OKBtnClick applies the same rule.
    const uint32_t pas = FGrille.FPlacesParHeure ? FGrille.FPlacesParHeure : 1;
    LabelCalculDureePasHoraire->SetCaption(FFormatDuree->DureeEnChaine(FGrille.FDureeSequence / pas));
}

void TFicheParametresAutorisations::CBSequencesChange(QObject*)
{
    if (FEnInitialisation || CBSequences->currentIndex() < 0) return;
    FGrille.FHeuresParJour = uint32_t(CBSequences->currentIndex() + 1);
    MiseAJourDureeJournee();
}

// The number in the field is not converted, only read in the new unit: 2 hours become 2 minutes.
// The bounds are therefore changed before the duration is recomputed.
void TFicheParametresAutorisations::ComboUniteDureeChange(QObject*)
{
    if (FEnInitialisation) return;
    EditDureeSequence->SetMinValue(1);
    EditDureeSequence->SetMaxValue(UniteMinutes() ? 720 : 12);
    CalculerDureeSequence();
    ActiverBoutonsPas();
}

void TFicheParametresAutorisations::EditDureeSequenceChange(QObject*)
{
    if (FEnInitialisation) return;
    CalculerDureeSequence();
    // Must follow the calculation, since the cuts allowed depend on the new duration.
    ActiverBoutonsPas();
}

// Leaves enabled only the cuts that give steps of whole minutes. With 45 minutes, only the cut in
// 3 remains beside "Aucun"; with 60, all of them do. The loop starts at 1 because an uncut
// sequence is always possible.
void TFicheParametresAutorisations::ActiverBoutonsPas()
{
    const int64_t m = EnMinutes(FGrille.FDureeSequence);
    const std::array<TVWRadioButton*, 6> boutons = BoutonsPas();
    for (size_t i = 1; i < 6; ++i) {
        const bool actif = m % int64_t(PasDesBoutons[i]) == 0;
        boutons[i]->setEnabled(actif);
        if (!actif && boutons[i]->Checked()) {
            // If the ticked cut is no longer possible, the choice falls back to a single step.
            // SetCheckedSansClick is used instead of a click, so the grid and the label are
            // updated here by hand.
            Aucun->SetCheckedSansClick(true);
            FGrille.FPlacesParHeure = 1;
            MiseAJourDureePasHoraire();
        }
    }
}

// Shared by the six buttons: it looks for the ticked one instead of using the sender. If none is
// ticked, the current number of steps is kept.
void TFicheParametresAutorisations::RadioButtonClick(QObject*)
{
    const std::array<TVWRadioButton*, 6> boutons = BoutonsPas();
    for (size_t i = 0; i < 6; ++i)
        if (boutons[i]->Checked()) FGrille.FPlacesParHeure = PasDesBoutons[i];
    MiseAJourDureePasHoraire();
}

// Replaces the date entered with the Monday found by the calendar methods and writes it back
// without raising the event, which would call this handler again. The last Sunday does not follow;
// the order and span of the two dates are checked at validation.
void TFicheParametresAutorisations::Edit1erLundiDateChange(QObject*)
{
    const TDateTime lundi = TMethodesCalendrier::LundiLePlusProche(Edit1erLundi->Date());
    Edit1erLundi->SetDateSansEvenement(lundi);
    FGrille.FDatePremierLundi = lundi;
}

void TFicheParametresAutorisations::VWEditDateDimancheDateChange(QObject*)
{
    // Corrected in the editor alone: FGrille has no field for this date, and the number of weeks
    // is taken from it in OKBtnClick.
    VWEditDateDimanche->SetDateSansEvenement(TMethodesCalendrier::DimancheLePlusProche(VWEditDateDimanche->Date()));
}

// Adds or removes a day, numbered from 1 for Monday as mousePressEvent sends it. FGrille holds the
// reference set; the strip receives a copy to paint. With no working day left the grid cannot be
// validated, so the button is disabled until one is put back.
void TFicheParametresAutorisations::BasculerJour(int32_t AJour)
{
    const TypeJourMD j = TypeJourMD(AJour);
    if (FGrille.FJoursOuvres.Contient(j)) FGrille.FJoursOuvres.Exclure(j);
    else FGrille.FJoursOuvres.Inclure(j);
    ListeJoursOuvres->Jours = FGrille.FJoursOuvres;
    ListeJoursOuvres->update();
    OKBtn->setEnabled(!FGrille.FJoursOuvres.EstVide());
}

// Runs the checks in turn and stops at the first refusal, showing its message and leaving the
// dialog open for a correction.
void TFicheParametresAutorisations::OKBtnClick(QObject*)
{
    const int32_t semaines = NombreSemainesEntre(Edit1erLundi->Date(), VWEditDateDimanche->Date());
    const auto refuser = [](const QString& AMessage) { MessageInformation(AMessage, QString()); };
    if (semaines <= 0) return refuser(LoadResString(SGrilleDebutApresFin));
    // 62 weeks is the longest period accepted.
    if (semaines >= 63)
        return refuser(Format(LoadResString(SGrilleTropDeSemaines),
                              {DateCourte(Edit1erLundi->Date()), DateCourte(VWEditDateDimanche->Date()), semaines}) +
                       QStringLiteral("\r\n") + LoadResString(SGrilleMaxSemaines));
    // Exactly 24 hours passes: 24 sequences of 60 minutes make 1440, while 24 of 61 make 1464 and
    // are refused.
    if (EnMinutes(FGrille.FDureeSequence * FGrille.FHeuresParJour) > 1440) return refuser(LoadResString(SGrilleJourneeTropLongue));
    const uint32_t pas = FGrille.FPlacesParHeure ? FGrille.FPlacesParHeure : 1;
    // The step is checked in seconds so that a fraction of a minute shows: 45 minutes cut in 2
    // gives 1350 seconds, which leaves 30 after division by 60. This also covers a number of steps
    // that came with the grid and matches no button.
    if (std::llround(FGrille.FDureeSequence / pas * 86400.0) % 60 != 0) return refuser(LoadResString(SGrillePasNonEntier));
    // 21 sequences cut in 12 make 252 steps in the day; a 22nd would make 264. With 60-minute
    // sequences, 22 pass the 24-hour check above, so this limit needs its own test.
    if (FGrille.FPlacesParHeure == 12 && FGrille.FHeuresParJour > 21) return refuser(LoadResString(SGrilleTropDeSequencesEn12));
    FGrille.FNombreSemaines = uint32_t(semaines);
    // Asked only in a conversion whose sequence length has changed. Comparing whole minutes keeps
    // a tiny rounding difference between two equal durations from raising the question.
    if (FConversion && EnMinutes(FGrille.FDureeSequence) != EnMinutes(FDureeSequenceInitiale)) {
        std::unique_ptr<TVWConfirmationNCheckBox> boite(
            CreerFiche<TVWConfirmationNCheckBox>(this, TVWBDBoutons{TVWBDBouton::VWBCancel, TVWBDBouton::VWBOK}));
        boite->setObjectName(QStringLiteral("ConservationDureeDesCours"));
        INCheckBoxable& q = *boite;
        q.SetTexteQuestion(LoadResString(SGrilleConserverQuestion));
        q.AjouterUnRadioButton(LoadResString(SGrilleConserverSequence), 0, QStringLiteral("ConserverSequence"), 0, true, {});
        q.AjouterUnRadioButton(LoadResString(SGrilleConserverDuree), 0, QStringLiteral("ConserverDuree"), 1, false, {});
        boite->Afficher(true);
        // Cancelling the question returns to the dialog without validating. The number of weeks
        // already written does no harm, as the next validation computes it again.
        if (TVWCustomBoiteDeDialogue::GetModalResultBouton(boite->ModalResultBouton()) != mrOk) return;
        // The answer is found by the name given to the radio button above, so the two strings must
        // stay identical.
        FConservation = q.GetCheckBoxChecked(QStringLiteral("ConserverSequence"))
                            ? TypeConservationDureeDesCours::cdc_EnNombreDeSequences
                            : TypeConservationDureeDesCours::cdc_EnNombredHeure;
    }
    done(mrOk);
}

// Returns true when the user has validated a grid with at least one working day. AGrille supplies
// the starting values and, like AConservation, is left untouched when the dialog is cancelled.
bool ChoisirParametresGrille(bool AConversion, TypeParametresGrilleNouvelleBase& AGrille, TypeConservationDureeDesCours& AConservation)
{
    std::unique_ptr<TFicheParametresAutorisations> fiche(CreerFiche<TFicheParametresAutorisations>(nullptr));
    fiche->Initialiser(AConversion, AGrille);
    if (fiche->exec() != mrOk) return false;
    // The results are read from the dialog before the unique_ptr destroys it at the end of the
    // function.
    AGrille = fiche->Grille();
    AConservation = fiche->Conservation();
    return !AGrille.FJoursOuvres.EstVide();
}
