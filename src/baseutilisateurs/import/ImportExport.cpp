/*
 * Runs an import from source to validated fields, and holds the field tree, the mapping from
 * columns to fields and the delimited-text helpers it rests on. The import owns its top fields and
 * each field owns its sub-fields; a correspondence merely points at them. For each tuple
 * LancerImport clears the fields, has the source read values through the correspondence, checks
 * the obligations and then calls ValiderTuple; the transfer follows once the source is exhausted.
 * Fields must be declared before a correspondence is loaded or checked. Number and date settings
 * are shared by the whole process.
 */
#include "baseutilisateurs/import/ImportExport.h"
#include "baseutilisateurs/import/ChiffreurOptionsFormat.h"
#include "core/containers/CollationService.h"
#include "core/execution/Progression.h"
#include "database/base/BaseXiAvecSession.h"
#include "serialisation/datetime/FormateurDuree.h"
#include "security/Chiffreur.h"
#include <QLocale>
#include <algorithm>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// Used for field names, and independent of the user's locale, unlike the column comparison below.
bool MemeNom(const QString& A, const QString& B)
{
    return A.compare(B, Qt::CaseInsensitive) == 0;
}

// Column names of the import correspondence are unique without regard to case, in the user's
// locale order.
int32_t ComparerColonnes(const QString& A, const QString& B)
{
    // Spares the locale call for identical names, the commonest match.
    if (A == B) return 0;
    const int32_t r = CompareStringW(WinLocale::LOCALE_USER_DEFAULT, WinLocale::NORM_IGNORECASE, reinterpret_cast<const char16_t*>(A.utf16()),
                                     int32_t(A.size()), reinterpret_cast<const char16_t*>(B.utf16()), int32_t(B.size()));
    // CompareStringW answers 0 only when it fails; plain case folding then decides.
    if (r == 0) return A.compare(B, Qt::CaseInsensitive);
    // The answers 1, 2 and 3 become -1, 0 and 1. Searching, sorting and removing duplicates must
    // all use this one order, or the binary search would miss columns.
    return r - 2;
}

TFormatSettings ReglagesDeLocale(uint32_t ALocale)
{
    const QString nom = LocaleIcuDeLCID(ALocale);
    // A locale identifier without an ICU name falls back to the C locale.
    const QLocale l = nom.isEmpty() ? QLocale::c() : QLocale(nom);
    TFormatSettings r;
    // The settings hold a single character, so only the first one of a longer separator is kept.
    r.DecimalSeparator = l.decimalPoint().isEmpty() ? QChar(u'.') : l.decimalPoint().at(0);
    r.ThousandSeparator = l.groupSeparator().isEmpty() ? QChar(u' ') : l.groupSeparator().at(0);
    r.CurrencyString = l.currencySymbol();
    r.ShortDateFormat = l.dateFormat(QLocale::ShortFormat);
    // The first character of the pattern that is not a letter is the date separator: dd/MM/yyyy
    // gives a slash. A pattern made of letters alone leaves the default in place.
    for (QChar c : r.ShortDateFormat)
        if (!c.isLetter()) {
            r.DateSeparator = c;
            break;
        }
    for (int32_t j = 0; j < 7; ++j) {
        // Qt numbers the days from Monday = 1 to Sunday = 7, so index 0 has to ask for day 7.
        const int32_t jour = j == 0 ? 7 : j;   // Sunday first
        r.ShortDayNames[j] = l.dayName(jour, QLocale::ShortFormat);
        r.LongDayNames[j] = l.dayName(jour, QLocale::LongFormat);
    }
    return r;
}

TFormatSettings& ReglagesImport()
{
    // Built at first use from the user's locale, then kept until SetLocaleMode assigns another.
    static TFormatSettings r = ReglagesDeLocale(WinLocale::LOCALE_USER_DEFAULT);
    return r;
}

// Copies from AP[AI] to AQ up to the first AArret (or AN), eight units at a time where SSE2 is
// there. A wide store may write past the value, never past the text's length from AQ: the block
// holds the text and one unit, and AQ never runs ahead of AI.
inline void CopierJusqua(const char16_t* AP, qsizetype& AI, qsizetype AN, char16_t*& AQ, char16_t AArret)
{
#if defined(__SSE2__)
    const __m128i arret = _mm_set1_epi16(short(AArret));
    // A full block of eight must remain, so the load never reads past the text; the loop at the
    // end takes the last units, seven at most.
    while (AI + 8 <= AN) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(AP + AI));
        // Stored before the block is searched. When the stop character is in it, AQ advances only
        // up to that character and the surplus units are overwritten by what comes next.
        _mm_storeu_si128(reinterpret_cast<__m128i*>(AQ), v);
        const int masque = _mm_movemask_epi8(_mm_cmpeq_epi16(v, arret));
        if (masque) {
            // The mask has two bits per 16-bit unit, hence the halving: a match in unit 3 sets
            // bits 6 and 7, the lowest is 6, and k is 3.
            const int k = __builtin_ctz(unsigned(masque)) >> 1;
            AI += k;
            AQ += k;
            return;
        }
        AI += 8;
        AQ += 8;
    }
#endif
    while (AI < AN && AP[AI] != AArret) *AQ++ = AP[AI++];
}

} // namespace

// --- delimited text -------------------------------------------------------------------------

void DecouperTexteDelimite(QStringView ATexte, QChar ASeparateur, QStringList& AValeurs)
{
    // The block's own reference goes at return, and the values keep the memory alive through
    // theirs. Callers splitting many lines gain by passing a block that lasts.
    QString bloc;
    DecouperTexteDelimite(ATexte, ASeparateur, AValeurs, bloc);
}

void DecouperTexteDelimite(QStringView ATexte, QChar ASeparateur, QStringList& AValeurs, QString& ABloc)
{
    const qsizetype n = ATexte.size();
    // An empty text has no value at all, whereas a lone separator gives two empty ones.
    if (n == 0) {
        AValeurs.clear();
        return;
    }
    const char16_t* p = ATexte.utf16();
    const char16_t sep = ASeparateur.unicode();
    // The values of a line share one block, one allocation instead of one per value: each sits
    // there followed by its own terminator and holds a reference on the block, so it outlives the
    // line and the other values, and a write to it while shared copies it first. The values and
    // their terminators never take more than the text and one unit (each value but the first
    // takes a separator's place). The caller's block serves again once no value holds it; when
    // the only values holding it are the list's own, those are pointed at the new line in place
    // (line after line, no reference taken or given back).
    bool enPlace = false;
    // The list must not be shared, since rewriting its values in place would change the other copy
    // as well. The block must also have room for the text and one unit, because this path never
    // resizes it.
    if (AValeurs.isDetached() && !ABloc.isNull() && ABloc.size() + ABloc.data_ptr().freeSpaceAtEnd() >= n + 1) {
        const QTypedArrayData<char16_t>* d = ABloc.data_ptr().d_ptr();
        int tenues = 0;
        for (const QString& v : std::as_const(AValeurs)) tenues += v.data_ptr().d == d;
        // One reference is the caller's block and the others must be the list's own: with three
        // values on the block the count has to be 4. A value copied elsewhere makes it 5, and the
        // block is then left alone so that the copy keeps its text.
        enPlace = d->ref_.loadRelaxed() == 1 + tenues;
    }
    if (!enPlace) {
        // Cleared first, because dropping these values may leave the block with a single holder
        // and so fit for reuse.
        AValeurs.clear();
        if (ABloc.isDetached() && ABloc.capacity() >= n + 1) ABloc.resize(n + 1);
        else ABloc = QString(n + 1, Qt::Uninitialized);
    }
    // not ABloc.data(): while values hold the block it would copy it
    char16_t* q = ABloc.data_ptr().data();
    QTypedArrayData<char16_t>* entete = ABloc.data_ptr().d_ptr();
    // The references of new values on the block are taken in one atomic step once the line is
    // split, and the values of the last line beyond this one's dropped, whichever way the split
    // ends: an atomic operation per value cost more than the copy.
    struct TFin
    {
        QTypedArrayData<char16_t>* Entete;
        QStringList& Valeurs;
        qsizetype Placees = 0;
        int N = 0;
        ~TFin()
        {
            // Relaxed order is enough: ABloc holds a reference throughout, so the count cannot
            // reach zero before this addition.
            if (N) Entete->ref_.fetchAndAddRelaxed(N);
            // A line of three values after one of five drops the last two here.
            if (Valeurs.size() > Placees) Valeurs.remove(Placees, Valeurs.size() - Placees);
        }
    } fin{entete, AValeurs};
    // Overwrites the list's existing entries first and appends only beyond them, so lines of equal
    // width do not resize the list.
    const auto placer = [&](QString&& AValeur) {
        if (fin.Placees < AValeurs.size()) AValeurs[fin.Placees] = std::move(AValeur);
        else AValeurs.append(std::move(AValeur));
        ++fin.Placees;
    };
    // Closes the value that runs from ADebut to q. The terminator is written even though the size
    // is known, because QString expects one after its data.
    const auto garder = [&](char16_t* ADebut) {
        const qsizetype taille = q - ADebut;
        *q++ = u'\0';
        if (fin.Placees < AValeurs.size()) {
            QString::DataPointer& v = AValeurs[fin.Placees].data_ptr();
            // This entry already holds a reference on the block, so only its start and length
            // change and fin.N stays as it is.
            if (v.d_ptr() == entete) {
                v.ptr = ADebut;
                v.size = taille;
                ++fin.Placees;
                return;
            }
        }
        ++fin.N;   // counted first: a value dropped by a failed append gives its reference back
        // This constructor adopts the pointer without raising the count; the reference is the one
        // TFin adds at the end.
        placer(QString(QString::DataPointer(entete, ADebut, taille)));
    };
    qsizetype i = 0;
    for (;;) {
        char16_t* debut = q;
        // A quote opens a quoted value only as its first character; in a"b it is ordinary text.
        // With the quote as separator, quoting is off altogether.
        if (i < n && p[i] == u'"' && sep != u'"') {
            ++i;
            for (;;) {
                CopierJusqua(p, i, n, q, u'"');
                if (i >= n) break;                               // no closing quote: to the end
                // The text "a""b" in quotes is read as a"b: one quote is written, two are passed
                // over, and the value goes on.
                if (i + 1 < n && p[i + 1] == u'"') {             // "" stands for one
                    *q++ = u'"';
                    i += 2;
                    continue;
                }
                ++i;
                break;
            }
            // Text between the closing quote and the separator is joined to the value, so "ab"cd
            // gives abcd.
            CopierJusqua(p, i, n, q, sep);
            // An empty quoted value becomes a null string, while an empty unquoted one below is
            // empty but not null. Neither takes any room in the block.
            if (q == debut) placer(QString());
            else garder(debut);
        } else {
            CopierJusqua(p, i, n, q, sep);
            if (q == debut) placer(QString(reinterpret_cast<const QChar*>(p + i), 0));
            else garder(debut);
        }
        if (i >= n) return;
        ++i;                                                     // the separator
        // A separator at the very end announces one more value, which is empty: a; gives two
        // values.
        if (i == n) {
            placer(QString());
            return;
        }
    }
}

QString JoindreTexteDelimite(const QStringList& AValeurs, QChar ASeparateur)
{
    QString r;
    for (qsizetype i = 0; i < AValeurs.size(); ++i) {
        if (i > 0) r += ASeparateur;
        const QString& v = AValeurs[i];
        // Only a separator or a quote calls for quoting: with a comma as separator, a,b becomes
        // "a,b" and a"b becomes "a""b". A list holding one empty value gives the same text as an
        // empty list.
        if (v.contains(ASeparateur) || v.contains(u'"')) {
            QString q = v;
            q.replace(QStringLiteral("\""), QStringLiteral("\"\""));
            r += u'"' + q + u'"';
        } else {
            r += v;
        }
    }
    return r;
}

QString TrimImport(const QString& ATexte)
{
    // Strips spaces and control characters, up to code 32. A no-break space stays, which
    // QString::trimmed would remove.
    qsizetype debut = 0, fin = ATexte.size();
    while (debut < fin && ATexte[debut].unicode() <= 32) ++debut;
    while (fin > debut && ATexte[fin - 1].unicode() <= 32) --fin;
    // Nothing to strip: the original is returned and shares its data instead of being copied.
    if (debut == 0 && fin == ATexte.size()) return ATexte;
    return ATexte.mid(debut, fin - debut);
}

// --- format options -------------------------------------------------------------------------

TOptionsFormatImportExport::TOptionsFormatImportExport() : TOptionsFormatImportExport(0) {}

TOptionsFormatImportExport::TOptionsFormatImportExport(uint32_t ADureeSequenceEnMinute)
    : FDureeSequenceEnMinute(ADureeSequenceEnMinute), FChiffreur(NewObject<TChiffreurOptionsFormat>())
{
}

TOptionsFormatImportExport::~TOptionsFormatImportExport() = default;

void TOptionsFormatImportExport::SetFormatDuree(TypeFormatDuree AValeur)
{
    // Setting the same format again keeps the formatter already built.
    if (AValeur == FFormatDuree) return;
    FFormatDuree = AValeur;
    // The formatter depends on the format, so it is dropped here and rebuilt at the next request.
    FFormateurDuree.reset();
}

TCustomFormateurDuree* TOptionsFormatImportExport::FormateurDuree()
{
    // Built on demand and then kept, together with the thousand separator of that moment; a later
    // change of separator is not seen until the format changes. The options keep ownership of the
    // result.
    if (FFormateurDuree) return FFormateurDuree.get();
    const QString milliers(FormatSettings().ThousandSeparator);
    switch (FFormatDuree) {
    case TypeFormatDuree::FD_EnCentiemeHeure:
        FFormateurDuree = std::make_unique<TFormateurDureeEnNombreDecimalDHeures>(milliers);
        break;
    case TypeFormatDuree::FD_EnSequence: {
        auto f = std::make_unique<TFormateurDureeEnSequences>();
        f->SetDureeSequence(int32_t(FDureeSequenceEnMinute));
        FFormateurDuree = std::move(f);
        break;
    }
    // The remaining formats are all hours and minutes and differ only in the separator between
    // them.
    default:
        FFormateurDuree = std::make_unique<TFormateurDureeEnHeuresEtMinutes>(QString(SeparateurFormatDuree(FFormatDuree)),
                                                                            QString(), milliers);
        break;
    }
    return FFormateurDuree.get();
}

IChiffreur* TOptionsFormatImportExport::Chiffreur() const
{
    return FChiffreur.Get();
}

// --- fields ---------------------------------------------------------------------------------

TChampImportExport::TChampImportExport(const QString& ANom, bool AObligatoire) : FNom(ANom), FEstObligatoire(AObligatoire) {}

TChampImportExport::~TChampImportExport()
{
    // Sub-fields belong to their parent, so one must not be deleted or owned elsewhere once it has
    // been added.
    for (TChampImportExport* f : FSousChamps) delete f;
}

void TChampImportExport::Initialiser(TOptionsFormatImportExport* AFormat)
{
    for (TChampImportExport* f : FSousChamps) f->Initialiser(AFormat);
}

void TChampImportExport::InitialiserValeur()
{
    // The base holds no value and only passes the call down. LancerImport relies on it to clear
    // the whole tree before each tuple.
    for (TChampImportExport* f : FSousChamps) f->InitialiserValeur();
}

QString TChampImportExport::GetPath() const
{
    QString r = FNom;
    // Climbs to the root and puts each ancestor's name in front: Ville inside Adresse gives
    // Adresse~Ville.
    for (const TChampImportExport* p = FPereComposite; p; p = p->FPereComposite) r = p->FNom + u'~' + r;
    return r;
}

bool TChampImportExport::AUnFilsDirectObligatoire() const
{
    for (const TChampImportExport* f : FSousChamps)
        if (f->FEstObligatoire) return true;
    return false;
}

TChampImportExport* TChampImportExport::GetSousChamp(const QString& APath) const
{
    // The path is relative to this field, whose own name is not part of it; an empty path means
    // the field itself. The first sub-field with a matching name is followed, and one unknown name
    // makes the result null.
    const TChampImportExport* c = this;
    if (APath.isEmpty()) return const_cast<TChampImportExport*>(c);
    for (const QString& nom : APath.split(u'~')) {
        const TChampImportExport* suivant = nullptr;
        for (const TChampImportExport* f : c->FSousChamps)
            if (MemeNom(f->FNom, nom)) {
                suivant = f;
                break;
            }
        if (!suivant) return nullptr;
        c = suivant;
    }
    return const_cast<TChampImportExport*>(c);
}

void TChampImportExport::AddSousChamp(TChampImportExport* AChamp)
{
    if (!AChamp) return;
    if (!AChamp->FPereComposite) {
        // The parent takes ownership and the child gets its link back. Both are set together
        // because paths and obligation checks climb through that link.
        FSousChamps.push_back(AChamp);
        AChamp->FPereComposite = this;
        return;
    }
    // a field that has a father brings its father along, once
    TChampImportExport* pere = AChamp->FPereComposite;
    for (const TChampImportExport* f : FSousChamps)
        if (f->FNom == pere->FNom) return;
    AddSousChamp(pere);
}

bool TChampImportExport::EstObligatoireSansAlternative() const
{
    // A mandatory leaf inside an optional group does not count, since the group as a whole may be
    // left out. Only the direct parent is looked at.
    return !EstComposite() && FEstObligatoire && (!FPereComposite || FPereComposite->FEstObligatoire);
}

bool TChampImportExport::EstRenseigneSelon(TChampImportExport* AChamp, const TypePredicatChamp& APredicat)
{
    // Judges one alternative of a group where a single one is enough. A leaf has to satisfy the
    // predicate even if it is optional, while a composite has to meet its own obligations. No
    // handler is passed, since a failed alternative is not yet an error.
    if (AChamp->EstComposite()) return VerifierObligations(AChamp, {}, APredicat);
    return APredicat(AChamp);
}

bool TChampImportExport::VerifierObligations(TChampImportExport* AChamp, const TypeHandlerImportExport& AHandler,
                                             const TypePredicatChamp& APredicat)
{
    // One set of rules serves two questions, depending on the predicate: ValiderCorrespondance
    // asks whether a field is mapped, ObligationsValeursValidees whether it has a value.
    if (!AChamp->EstComposite()) {
        if (AChamp->FEstObligatoire && !APredicat(AChamp)) {
            if (AHandler) AHandler(CodesImportExport::ChampObligatoireManquant, AChamp, nullptr, 0, {});
            return false;
        }
        return true;
    }
    // An optional composite normally passes unexamined. Inside a group that needs at least one
    // member it must be examined, or an empty subgroup would satisfy that group.
    if (!AChamp->FEstObligatoire && !(AChamp->FPereComposite && AChamp->FPereComposite->EstGroupeAuMoinsUn()))
        return true;
    // With a mandatory child, every child has to pass. The loop goes on after a failure so that
    // each failing child is reported, and the recursion gets no handler so that it is reported
    // only once.
    if (AChamp->AUnFilsDirectObligatoire()) {
        bool ok = true;
        for (TChampImportExport* f : AChamp->FSousChamps)
            if (!VerifierObligations(f, {}, APredicat)) {
                ok = false;
                if (AHandler) AHandler(CodesImportExport::ChampObligatoireManquant, f, nullptr, 0, {});
            }
        return ok;
    }
    // Without a mandatory child, one satisfied member is enough, and a failure is reported on the
    // group since no single member is at fault.
    for (TChampImportExport* f : AChamp->FSousChamps)
        if (EstRenseigneSelon(f, APredicat)) return true;
    if (AHandler) AHandler(CodesImportExport::ChampObligatoireManquant, AChamp, nullptr, 0, {});
    return false;
}

bool TChampImportExport::ObligationsValeursValidees(const TypeHandlerImportExport& AHandler, int32_t)
{
    return VerifierObligations(this, AHandler, [](TChampImportExport* F) { return F->ValeurEstRenseignee(); });
}

bool TChampImportExport::CollecterManquants(TChampImportExport* AChamp, QStringList& AManquants)
{
    // Returns whether the obligations are met by the current values, adding the path of each empty
    // field met on the way. The list means something only when the result is false: with
    // alternatives A empty and B filled, it holds A although the group is satisfied.
    if (!AChamp->EstComposite()) {
        if (AChamp->FEstObligatoire || (AChamp->FPereComposite && AChamp->FPereComposite->EstGroupeAuMoinsUn())) {
            if (AChamp->ValeurEstRenseignee()) return true;
            AManquants.append(AChamp->GetPath());
            return false;
        }
        return true;
    }
    if (AChamp->AUnFilsDirectObligatoire()) {
        bool ok = true;
        // Optional children are passed over here, so they are not listed as missing.
        for (TChampImportExport* f : AChamp->FSousChamps)
            if (f->FEstObligatoire && !CollecterManquants(f, AManquants)) ok = false;
        return ok;
    }
    if (AChamp->FEstObligatoire) {
        for (TChampImportExport* f : AChamp->FSousChamps)
            if (CollecterManquants(f, AManquants)) return true;
        return false;
    }
    return true;
}

bool TChampImportExport::VerificationDependances(const TypeHandlerImportExport& AHandler, int32_t ANumeroTuple)
{
    // Only a leaf inside a group has siblings to depend on.
    if (EstComposite() || !FPereComposite) return true;
    TChampImportExport* pere = FPereComposite;
    bool r = true;
    const bool renseigne = ValeurEstRenseignee();
    if (pere->FEstObligatoire && pere->EstGroupeAuMoinsUn()) {
        // Only an empty member asks about the others; a filled one satisfies the group by itself.
        if (!renseigne) {
            QStringList manquants;
            r = CollecterManquants(pere, manquants);
            if (!r && AHandler) AHandler(CodesImportExport::ChampDeGroupeObligatoireVide, this, nullptr, ANumeroTuple, {});
        }
    } else if (pere->EstGroupeToutObligatoire()) {
        // In an optional group, an empty mandatory member is no error by itself.
        if (FEstObligatoire && !renseigne && pere->FEstObligatoire) {
            r = false;
            if (AHandler) AHandler(CodesImportExport::ChampDeGroupeObligatoireVide, this, nullptr, ANumeroTuple, {});
        } else if (renseigne) {
            // A value in one member brings the whole group into play, even an optional one: its
            // mandatory members must then be filled too, and the handler gets the paths of those
            // that are not.
            QStringList manquants;
            if (!CollecterManquants(pere, manquants) && AHandler) {
                r = false;
                AHandler(CodesImportExport::GroupeIncomplet, this, nullptr, ANumeroTuple, manquants);
            }
        }
    }
    TChampImportExport* sommet = pere;
    for (TChampImportExport* g = pere->FPereComposite; g; g = g->FPereComposite) {
        QStringList manquants;
        r = CollecterManquants(g, manquants);
        if (!r && AHandler) AHandler(CodesImportExport::GroupeIncomplet, this, nullptr, ANumeroTuple, manquants);
        sommet = g;
    }
    if (!r && sommet->FEstObligatoire && AHandler)
        AHandler(CodesImportExport::ChampObligatoireManquant, this, nullptr, ANumeroTuple, {});
    return r;
}

const TFormatSettings& TChampImportExport::FormatSettingsImport()
{
    return ReglagesImport();
}

void TChampImportExport::SetLocaleMode(uint32_t ALocale)
{
    // Assigned in place, so references already handed out by FormatSettingsImport show the new
    // settings, and every import in the process is affected.
    ReglagesImport() = ReglagesDeLocale(ALocale);
}

// --- correspondences ------------------------------------------------------------------------

bool TCorrespondanceImportExport::Chercher(const QString& AColonne, int32_t& APosition) const
{
    // An unsorted list is searched from end to end for the exact name, and a new column would go
    // at its end.
    if (!FTriee) {
        for (size_t i = 0; i < FListe.size(); ++i)
            if (FListe[i].Colonne == AColonne) {
                APosition = int32_t(i);
                return true;
            }
        APosition = int32_t(FListe.size());
        return false;
    }
    // Sources and views ask for the columns in list order, line after line: try the one after the
    // last found before the locale's comparison. Names are unique in a sorted list, so an exact
    // match is the one the search would find.
    const size_t suivant = FIndiceSuivant < FListe.size() ? FIndiceSuivant : 0;
    if (suivant < FListe.size() && FListe[suivant].Colonne == AColonne) {
        APosition = int32_t(suivant);
        FIndiceSuivant = suivant + 1;
        return true;
    }
    int32_t bas = 0, haut = int32_t(FListe.size()) - 1;
    while (bas <= haut) {
        const int32_t milieu = (bas + haut) / 2;
        const int32_t c = ComparerColonnes(FListe[size_t(milieu)].Colonne, AColonne);
        if (c == 0) {
            APosition = milieu;
            FIndiceSuivant = size_t(milieu) + 1;
            return true;
        }
        if (c < 0) bas = milieu + 1;
        else haut = milieu - 1;
    }
    // Where the search ends is where the column has to be inserted to keep the order.
    APosition = bas;
    return false;
}

int32_t TCorrespondanceImportExport::IndiceChamp(const TChampImportExport* AChamp) const
{
    // Columns without a field hold a null pointer, so looking for null would find one of them.
    if (!AChamp) return -1;
    for (size_t i = 0; i < FListe.size(); ++i)
        if (FListe[i].Champ == AChamp) return int32_t(i);
    return -1;
}

void TCorrespondanceImportExport::AssocierChamp(const QString& AColonne, TChampImportExport* AChamp)
{
    int32_t position = 0;
    // A column already present is refused here, whereas TCorrespondanceImport::Associer gives it
    // the new field.
    if (Chercher(AColonne, position)) throw EListError(QStringLiteral("La liste de chaînes n'autorise pas les doublons"));
    FListe.insert(FListe.begin() + position, TypeLigne{AColonne, AChamp});
}

bool TCorrespondanceImportExport::ConcerneChamp(const TChampImportExport* AChamp) const
{
    if (!AChamp) return false;
    // A composite is concerned as soon as one of its descendants is mapped.
    if (EstAssocie(AChamp)) return true;
    for (const TChampImportExport* f : AChamp->GetListeSousChamps())
        if (ConcerneChamp(f)) return true;
    return false;
}

bool TCorrespondanceImportExport::RequiertChamp(const TChampImportExport* AChamp) const
{
    if (!AChamp) return false;
    const TChampImportExport* pere = AChamp->PereComposite();
    const auto toutObligatoire = [](const TChampImportExport* C) { return C->EstComposite() && C->AUnFilsDirectObligatoire(); };
    // A mandatory field is required only if each group above it is required too.
    if (AChamp->EstObligatoire()) return !pere || RequiertChamp(pere);
    if (AChamp->EstComposite()) {
        // Mapping one member of an optional group that has mandatory members makes the group
        // required, and through it those members.
        if (ConcerneChamp(AChamp) && toutObligatoire(AChamp)) return true;
        if (!pere || toutObligatoire(pere)) return false;
        // As one alternative among others, a subgroup is required only while nothing in the parent
        // group is mapped.
        return RequiertChamp(pere) && !ConcerneChamp(pere);
    }
    if (!pere) return false;
    // An optional leaf is required only as an alternative of a required group that has no
    // mandatory member.
    return RequiertChamp(pere) && !toutObligatoire(pere);
}

bool TCorrespondanceImportExport::ChampEstManquant(const TChampImportExport* AChamp) const
{
    if (!RequiertChamp(AChamp) || ConcerneChamp(AChamp)) return false;
    const TChampImportExport* pere = AChamp->PereComposite();
    // One mapped alternative frees the others. With optional A and B in a mandatory group, both
    // are missing at first; once A is mapped, neither is.
    if (pere && !pere->AUnFilsDirectObligatoire() && RequiertChamp(pere) && ConcerneChamp(pere)) return false;
    return true;
}

QString TCorrespondanceImportExport::CleDeColonne(const QString& AColonne)
{
    // The key must not contain a dot, and the percent sign is escaped as well so that decoding is
    // unambiguous: Tel.% becomes Tel%2E%25.
    if (!AColonne.contains(u'.') && !AColonne.contains(u'%')) return AColonne;
    QString r;
    r.reserve(AColonne.size() + 8);
    for (QChar c : AColonne) {
        if (c == u'%') r += QLatin1String("%25");
        else if (c == u'.') r += QLatin1String("%2E");
        else r += c;
    }
    return r;
}

QString TCorrespondanceImportExport::ColonneDeCle(const QString& ACle)
{
    if (!ACle.contains(u'%')) return ACle;
    QString r;
    for (qsizetype i = 0; i < ACle.size(); ++i) {
        // Only the two codes written by CleDeColonne are decoded. Any other percent sign is kept
        // as it stands, so a key such as 50% comes back unchanged.
        if (ACle[i] == u'%' && i + 2 < ACle.size()) {
            const QStringView code = QStringView(ACle).mid(i + 1, 2);
            if (code.compare(QLatin1String("25"), Qt::CaseInsensitive) == 0) {
                r += u'%';
                i += 2;
                continue;
            }
            if (code.compare(QLatin1String("2E"), Qt::CaseInsensitive) == 0) {
                r += u'.';
                i += 2;
                continue;
            }
        }
        r += ACle[i];
    }
    return r;
}

void TCorrespondanceImportExport::Sauvegarder(TProprietes& AProprietes) const
{
    // A column without a field is saved with an empty name, which ChargerCorrespondance reads back
    // as a column left unmapped.
    for (const TypeLigne& l : FListe)
        AProprietes.Affecter(CleDeColonne(l.Colonne), l.Champ ? l.Champ->Nom() : QString());
}

void TCorrespondanceImport::Associer(const QString& AColonne, TChampImportExport* AChamp)
{
    // A field that accepts a single column leaves its former one. That column stays in the list
    // without a field, and nothing is undone when it is the same column under another case.
    if (AChamp && !AChamp->AutoriseAssociationMultiple()) {
        const int32_t autre = IndiceChamp(AChamp);
        if (autre >= 0 && ComparerColonnes(FListe[size_t(autre)].Colonne, AColonne) != 0) FListe[size_t(autre)].Champ = nullptr;
    }
    int32_t position = 0;
    if (Chercher(AColonne, position)) FListe[size_t(position)].Champ = AChamp;
    else FListe.insert(FListe.begin() + position, TypeLigne{AColonne, AChamp});
}

void TCorrespondanceImport::AjouterColonnesSansChamp(const QStringList& AColonnes)
{
    // These additions break the order until the sort below, so no search may come in between.
    for (const QString& c : AColonnes) FListe.push_back(TypeLigne{c, nullptr});
    // the lines already there come first: on equal names, stable_sort and unique keep them
    std::stable_sort(FListe.begin(), FListe.end(),
                     [](const TypeLigne& A, const TypeLigne& B) { return ComparerColonnes(A.Colonne, B.Colonne) < 0; });
    FListe.erase(std::unique(FListe.begin(), FListe.end(),
                             [](const TypeLigne& A, const TypeLigne& B) { return ComparerColonnes(A.Colonne, B.Colonne) == 0; }),
                 FListe.end());
}

TChampImportExport* TCorrespondanceImport::GetAssocie(const QString& AColonne) const
{
    int32_t position = 0;
    return Chercher(AColonne, position) ? FListe[size_t(position)].Champ : nullptr;
}

QString TCorrespondanceImport::GetChampSource(int32_t APosition) const
{
    if (APosition < 0 || APosition >= NbChampsSources()) return {};
    return FListe[size_t(APosition)].Colonne;
}

TChampImportExport* TCorrespondanceImport::GetAssocie(int32_t APosition) const
{
    if (APosition < 0 || APosition >= NbChampsSources()) return nullptr;
    return FListe[size_t(APosition)].Champ;
}

int32_t TCorrespondanceImport::NbChampsAssocies() const
{
    int32_t n = 0;
    for (const TypeLigne& l : FListe)
        if (l.Champ) ++n;
    return n;
}

namespace {

bool NomEstEntier(const QString& ANom)
{
    bool ok = false;
    TrimImport(ANom).toInt(&ok, 10);
    return ok;
}

} // namespace

QString TCorrespondanceImport::ChampSourceOf(const TChampImportExport* AChamp) const
{
    if (!AChamp) return {};
    // A field whose name is a whole number names its source column itself, and the list is not
    // consulted.
    if (NomEstEntier(AChamp->Nom())) return AChamp->Nom();
    const int32_t i = IndiceChamp(AChamp);
    return i >= 0 ? FListe[size_t(i)].Colonne : QString();
}

QStringList TCorrespondanceImport::ChampsSourceOf(const TChampImportExport* AChamp) const
{
    if (!AChamp) return {};
    if (NomEstEntier(AChamp->Nom())) return {AChamp->Nom()};
    QStringList r;
    for (const TypeLigne& l : FListe)
        if (l.Champ == AChamp) r.append(l.Colonne);
    return r;
}

bool TCorrespondanceImport::NotifierDonneeImport(const QString& AColonne, TOptionsFormatImportExport* AFormat, QString AValeur)
{
    return Notifier(GetAssocie(AColonne), AColonne, AFormat, std::move(AValeur));
}

bool TCorrespondanceImport::NotifierDonneeImport(int32_t APosition, TOptionsFormatImportExport* AFormat, QString AValeur)
{
    if (APosition < 0 || APosition >= NbChampsSources()) return false;
    // The position gives the line directly, without the search by name that the other overload
    // makes.
    const TypeLigne& l = FListe[size_t(APosition)];
    return Notifier(l.Champ, l.Colonne, AFormat, std::move(AValeur));
}

bool TCorrespondanceImport::Notifier(TChampImportExport* AChamp, const QString& AColonne, TOptionsFormatImportExport* AFormat,
                                     QString AValeur)
{
    TChampImport* champ = dynamic_cast<TChampImport*>(AChamp);
    // False tells that nothing was stored: the column has no field, or its field is not one that
    // imports.
    if (!champ) return false;
    try {
        champ->SetFrom(AValeur, AFormat, FAutoCorrection);
    } catch (const EExceptionImportExport&) {
        // Import errors pass through untouched; this clause must come first, or the next one could
        // wrap them again.
        throw;
    } catch (const std::exception& e) {
        // Other standard exceptions know nothing of the column, so its name is added here.
        throw EWrappeurExceptionChampImportExport(AColonne, TexteException(e));
    }
    return true;
}

void TCorrespondanceExport::AjouterChampAExporter(TChampImportExport* AChamp)
{
    if (!AChamp) return;
    // Removed before being added, so a field is exported once and adding it again moves it to the
    // end.
    SupprimerChampAExporter(AChamp);
    FListe.push_back(TypeLigne{AChamp->Nom(), AChamp});
}

void TCorrespondanceExport::SupprimerChampAExporter(TChampImportExport* AChamp)
{
    const int32_t i = IndiceChamp(AChamp);
    if (i >= 0) FListe.erase(FListe.begin() + i);
}

// --- sources --------------------------------------------------------------------------------

TSourceImport::TSourceImport(TOptionsFormatImportExport* AOptionsFormat) : FOptionsFormat(AOptionsFormat) {}

TSourceImport::~TSourceImport() = default;

QString TSourceImport::GetChampSource(int32_t APosition) const
{
    if (APosition < 0 || APosition >= FChampSource.size()) return {};
    return FChampSource[APosition];
}

IProgression* TSourceImport::Progression() const
{
    return FProgression.Get();
}

void TSourceImport::SetProgression(IProgression* AProgression)
{
    FProgression = AProgression;
}

// --- imports --------------------------------------------------------------------------------

TImportExport::TImportExport(TBaseXiAvecSession* ABase, const TypeContexteImportExport& AContexte)
    : FBase(ABase), FContexte(AContexte)
{
}

TImportExport::TImportExport(TBaseXiAvecSession* ABase, const TypeContexteImportExport& AContexte, const TypeServices& AServices)
    : FBase(ABase), FContexte(AContexte), FHashMapInterfaces(AServices)
{
}

TImportExport::~TImportExport()
{
    for (TChampImportExport* f : FChamps) delete f;
}

void TImportExport::AfterConstruction()
{
    inherited::AfterConstruction();
    // Set before the two hooks, so a derived class can still change it there.
    FAvecOrdreDesChampsIndifferent = true;
    SurCreation();
    // Called here and not from the constructor, where a virtual call would not reach the derived
    // class.
    DeclarerChamps();
}

IInterface* TImportExport::Service(const TGUID& AIid) const
{
    const auto i = FHashMapInterfaces.constFind(AIid);
    return i == FHashMapInterfaces.constEnd() ? nullptr : i->Get();
}

int32_t TImportExport::AjouterChamp(TChampImportExport* AChamp)
{
    // Recognised by its address: adding a field twice must not store it twice, as the destructor
    // would delete it twice. The import owns it from here on.
    for (size_t i = 0; i < FChamps.size(); ++i)
        if (FChamps[i] == AChamp) return int32_t(i);
    FChamps.push_back(AChamp);
    return int32_t(FChamps.size()) - 1;
}

namespace {

TChampImportExport* ChercherParNom(const TListeChampsImportExport& AChamps, const QString& ANom)
{
    for (TChampImportExport* f : AChamps) {
        if (MemeNom(f->Nom(), ANom)) return f;
        // Depth first: a field's descendants are tried before its next sibling, and the first
        // match wins when a name occurs more than once.
        if (TChampImportExport* s = ChercherParNom(f->GetListeSousChamps(), ANom)) return s;
    }
    return nullptr;
}

} // namespace

TChampImportExport* TImportExport::GetChampParNomRef(const QString& ANom) const
{
    return ChercherParNom(FChamps, ANom);
}

TChampImportExport* TImportExport::ChercherChampParPath(const QString& APath) const
{
    if (APath.isEmpty()) return nullptr;
    const qsizetype tilde = APath.indexOf(u'~');
    const QString tete = tilde < 0 ? APath : APath.left(tilde);
    // The first part selects a top field and the rest is resolved below it: Adresse~Ville looks
    // for Ville inside Adresse. No other top field is tried if that fails.
    for (TChampImportExport* f : FChamps)
        if (MemeNom(f->Nom(), tete)) return tilde < 0 ? f : f->GetSousChamp(APath.mid(tilde + 1));
    return nullptr;
}

QString TImportExport::GetNomRefChampParPath(const QString& APath) const
{
    const TChampImportExport* f = ChercherChampParPath(APath);
    return f ? f->Nom() : QString();
}

QString TImportExport::GetPathChampParNomRef(const QString& ANom) const
{
    if (ANom.isEmpty()) return {};
    const TChampImportExport* f = GetChampParNomRef(ANom);
    return f ? f->GetPath() : QString();
}

QString TImportExport::GetNomRefChampDupliqueDeNomRef(const QString&, uint32_t) const
{
    return {};
}

TChampImportExport* TImportExport::DupliqueEtDeclareChampParNomRef(const QString& ANom)
{
    TChampImportExport* f = GetChampParNomRef(ANom);
    if (!f || !f->EstDuplicable()) return nullptr;
    TChampImportExport* copie = f->Dupliquer();
    if (!copie) return nullptr;
    // The copy is placed beside its original, in the same group or at the top, so it falls under
    // the same group rules.
    if (TChampImportExport* pere = f->PereComposite()) pere->AddSousChamp(copie);
    else AjouterChamp(copie);
    return copie;
}

void TImportExport::InitialiserChamps()
{
    for (TChampImportExport* f : FChamps) f->InitialiserValeur();
}

bool TImportExport::ValiderCorrespondance(TCorrespondanceImport* ACorrespondance, const TypeHandlerImportExport& AHandler)
{
    const auto associe = [ACorrespondance](TChampImportExport* F) { return ACorrespondance->EstAssocie(F); };
    bool echec = false;
    for (TChampImportExport* f : FChamps)
        if (!TChampImportExport::VerifierObligations(f, AHandler, associe)) {
            echec = true;
            // Without a handler the first failure settles the answer; with one, the remaining
            // fields are still checked so that all failures are reported.
            if (!AHandler) break;
        }
    if (echec && AHandler) AHandler(CodesImportExport::CorrespondanceIncomplete, ACorrespondance, nullptr, 0, {});
    return !echec;
}

void TImportExport::DupliquerChampsSauvegardes(const TProprietes& ADuplique)
{
    for (int32_t i = 0; i < ADuplique.NbProprietes(); ++i) {
        QString nom;
        TProprietes::TypeValeurProp v;
        ADuplique.GetPropNumero(i, nom, v);
        if (v.TypeProp != TProprietes::TypeTypeProp::tvCardinal) continue;
        const TChampImportExport* f = GetChampParNomRef(nom);
        if (!f || !f->EstDuplicable()) continue;
        // a count read from a file: no more copies than a table could use
        const uint32_t n = std::min<uint32_t>(v.VCardinal, 1000);
        // Stops at the first copy that cannot be made, as the next ones would fail alike.
        for (uint32_t k = 0; k < n; ++k)
            if (!DupliqueEtDeclareChampParNomRef(nom)) break;
    }
}

void TImportExport::ChargerCorrespondance(TCorrespondanceImport* ACorrespondance, const TProprietes& AProprietes)
{
    ACorrespondance->Vider();
    // The copies are declared before the columns are read, because a column may name one of them.
    if (AProprietes.ProprieteExiste(QStringLiteral("Duplique"))) {
        const TProprietes::TypeValeurProp d = AProprietes.GetAvecException(QStringLiteral("Duplique"));
        if (d.TypeProp == TProprietes::TypeTypeProp::tvProprietes) DupliquerChampsSauvegardes(d.VProprietes);
    }
    for (int32_t i = 0; i < AProprietes.NbProprietes(); ++i) {
        QString cle;
        TProprietes::TypeValeurProp v;
        AProprietes.GetPropNumero(i, cle, v);
        // Also passes over the group of duplicates itself, which is not text. A text value under
        // the same key is an ordinary column of that name.
        if (v.TypeProp != TProprietes::TypeTypeProp::tvString) continue;
        const QString champ = v.VersString();
        // An empty or unknown field name keeps the column and leaves it unmapped.
        ACorrespondance->Associer(TCorrespondanceImportExport::ColonneDeCle(cle),
                                  champ.isEmpty() ? nullptr : GetChampParNomRef(champ));
    }
}

void TImport::DebuterTuple(int32_t, TSourceImport*, TCorrespondanceImport*) {}

void TImport::TerminerTuple(int32_t, int32_t) {}

bool TImport::ValiderTuple(int32_t, TCorrespondanceImport*, const TypeHandlerImportExport&)
{
    return true;
}

bool TImport::ValiderChampsObligatoires(const TypeHandlerImportExport& AHandler, int32_t ANumeroTuple)
{
    bool ok = true;
    for (TChampImportExport* f : FChamps)
        if (!f->ObligationsValeursValidees(AHandler, ANumeroTuple)) {
            ok = false;
            if (!AHandler) break;
        }
    return ok;
}

int32_t TImport::LancerImport(TSourceImport* ASource, TCorrespondanceImport* ACorrespondance,
                              const TypeHandlerImportExport& AHandler)
{
    int32_t valides = 0;
    int32_t n = 0;
    FNbLigneImportee = 0;
    FNbLignesEnEchec = 0;
    // Comes after the counters are reset, so an override finds them at zero. If it throws, neither
    // clean-up is run.
    InitialiserImport(ACorrespondance);
    // FinaliserImport whatever happens once the import is initialised, FinaliserSource once the
    // source is; a failure of the clean-up never hides the one on its way
    try {
        ASource->InitialiserSource();
        try {
            while (ASource->ProchainTupleImport()) {
                ++n;
                DebuterTuple(n, ASource, ACorrespondance);
                // Clears the previous tuple's values, which would otherwise remain in fields the
                // new tuple does not fill.
                InitialiserChamps();
                bool lu = true;
                try {
                    ASource->ImporterTuple(ACorrespondance);
                } catch (const EExceptionImportExport& e) {
                    // An import error costs only this tuple, which skips validation while the run
                    // goes on. Any other exception ends the run.
                    lu = false;
                    if (AHandler) AHandler(CodesImportExport::LectureTupleEnErreur, this, &e, n, {});
                }
                if (lu) {
                    if (!ValiderChampsObligatoires(AHandler, n)) {
                        if (AHandler) AHandler(CodesImportExport::TupleSansValeursObligatoires, ASource, nullptr, n, {});
                    } else if (ValiderTuple(n, ACorrespondance, AHandler)) {
                        ++valides;
                    } else if (AHandler) {
                        ++FNbLignesEnEchec;
                        AHandler(CodesImportExport::TupleRefuse, ASource, nullptr, n, {});
                    }
                }
                // Called for failed tuples as well, with the total unchanged; that is how an
                // override tells them apart.
                TerminerTuple(n, valides);
            }
            // Runs once after the last tuple, even if none was valid, and while the source is
            // still open.
            ValiderEtTransfererImport(AHandler, ACorrespondance);
        } catch (...) {
            try {
                ASource->FinaliserSource();
            } catch (...) {
            }
            throw;
        }
        // Outside the inner try, so a failure here does not finalise the source again, but the
        // outer handler still finalises the import.
        ASource->FinaliserSource();
    } catch (...) {
        try {
            FinaliserImport();
        } catch (...) {
        }
        throw;
    }
    // Outside both try blocks, so it is not called a second time if it throws.
    FinaliserImport();
    return valides;
}

TChampImport* TImport::GetChampParPath(const QString& APath) const
{
    return dynamic_cast<TChampImport*>(ChercherChampParPath(APath));
}

bool TImport::ChainesImportDifferentes(const QString& AImporte, const QString& AStocke)
{
    const QString a = AImporte.trimmed(), b = AStocke.trimmed();
    if (a == b) return false;
    // Case is ignored under the rules of the user's locale, so "Dupont " and "DUPONT" count as
    // equal. A failed comparison returns 0 and therefore counts as a difference.
    return CompareStringW(WinLocale::LOCALE_USER_DEFAULT, WinLocale::NORM_IGNORECASE, reinterpret_cast<const char16_t*>(a.utf16()), int32_t(a.size()),
                          reinterpret_cast<const char16_t*>(b.utf16()), int32_t(b.size()))
           != WinLocale::CSTR_EQUAL;
}
