/*
 * Builds one display string from the parts of a person's name, as chosen by a form number.
 * FormaterIdentite gathers the parts, then takes one of three paths: a surname form goes straight
 * to Construire, a form with civility is first mapped to its counterpart without one and gets the
 * civility put in front, and the others return a single first-name part. A number that matches
 * none of them gives an empty text.
 */
#include "sessions/types/FormatIdentite.h"

namespace {

enum class TypePrenom : uint8_t { Aucun, P1, PU, Tous };

// A form without civility: the first-name part, whether it is an initial, and whether it comes
// before the surname.
struct TypeFormeSansCivilite
{
    TypePrenom Prenom;
    bool Initiale;
    bool PrenomDevant;
};

// Forms 0, 2, 3, 6, 7, 12, 13, 16, 17 and 25, by number.
bool FormeSansCivilite(uint8_t AForme, TypeFormeSansCivilite& AFormeSans)
{
    switch (AForme) {
    case 0: AFormeSans = {TypePrenom::Aucun, false, false}; return true;
    case 2: AFormeSans = {TypePrenom::P1, false, false}; return true;
    case 3: AFormeSans = {TypePrenom::PU, false, false}; return true;
    case 6: AFormeSans = {TypePrenom::P1, true, false}; return true;
    case 7: AFormeSans = {TypePrenom::PU, true, false}; return true;
    case 12: AFormeSans = {TypePrenom::P1, true, true}; return true;
    case 13: AFormeSans = {TypePrenom::PU, true, true}; return true;
    case 16: AFormeSans = {TypePrenom::P1, false, true}; return true;
    case 17: AFormeSans = {TypePrenom::PU, false, true}; return true;
    case 25: AFormeSans = {TypePrenom::Tous, false, false}; return true;
    default: return false;
    }
}

// The form without civility that a form with civility stands for (0 when none).
int32_t SansCivilite(uint8_t AForme)
{
    switch (AForme) {
    case 1: return 0;
    case 4: return 2;
    case 5: return 3;
    case 8: return 6;
    case 9: return 7;
    case 14: return 12;
    case 15: return 13;
    case 18: return 16;
    case 19: return 17;
    case 26: return 25;
    // -1 rather than 0, since 0 is itself a form: the surname alone, which form 1 maps to.
    default: return -1;
    }
}

struct TypeParties
{
    QString N, P1, P2, P3, PU, PT, C;
};

QString Construire(const TypeParties& A, const TypeFormeSansCivilite& F)
{
    QString prenom;
    switch (F.Prenom) {
    case TypePrenom::Aucun: break;
    case TypePrenom::P1: prenom = A.P1; break;
    case TypePrenom::PU: prenom = A.PU; break;
    case TypePrenom::Tous: prenom = A.PT.trimmed(); break;
    }
    if (F.Initiale) prenom = Initiale(prenom);
    const QString n = A.N.trimmed();
    // No separator without a first name. An empty surname still leaves one, as in " Anne", which
    // the caller's final trim removes.
    if (prenom.isEmpty()) return n;
    return F.PrenomDevant ? prenom + u' ' + n : n + u' ' + prenom;
}

} // namespace

QString Initiale(const QString& ATexte)
{
    if (ATexte.isEmpty()) return QString();
    return ATexte.left(1).toUpper() + u'.';
}

QString FormaterIdentite(const QString& ANom, const QStringList& APrenoms, const QString& APrenomUsuel,
                         const QString& ACivilite, uint8_t AForme)
{
    TypeParties p;
    p.N = ANom;
    // value() gives an empty text past the end of the list, so a short or empty list needs no
    // check.
    p.P1 = APrenoms.value(0);
    p.P2 = APrenoms.value(1);
    p.P3 = APrenoms.value(2);
    p.PU = APrenomUsuel.isEmpty() ? p.P1 : APrenomUsuel;
    // Each name brings its own leading space, as in " Émile Jean"; whoever uses PT has to trim it.
    for (const QString& prenom : APrenoms)
        if (!prenom.isEmpty()) p.PT += u' ' + prenom;
    p.C = ACivilite;

    QString r;
    TypeFormeSansCivilite forme{};
    if (FormeSansCivilite(AForme, forme)) {
        r = Construire(p, forme);
    } else if (const int32_t sans = SansCivilite(AForme); sans >= 0) {
        // The result can be ignored: every number SansCivilite returns, -1 aside, is one
        // FormeSansCivilite accepts.
        FormeSansCivilite(uint8_t(sans), forme);
        r = Construire(p, forme);
        if (!p.C.isEmpty()) r = p.C + u' ' + r;
    } else {
        switch (AForme) {
        case 10: r = Initiale(p.P1); break;
        case 11: r = Initiale(APrenomUsuel.isEmpty() ? p.P1 : APrenomUsuel); break;
        case 20: r = p.P1; break;
        case 21: r = p.P2; break;
        case 22: r = p.P3; break;
        case 23: r = p.PU; break;
        case 24: r = p.PT; break;
        default: break;
        }
    }
    return r.trimmed();
}
