/*
 * Generates random strings from character classes and checks strings against composition rules.
 * Without a mandatory class, GetRandomString draws from one merged pool; otherwise it picks a
 * class, then a character in it, and keeps track of the classes still owed. Random positions all
 * come from Tirer, which raises on an empty range. Drawing and checking use separate tables that
 * share the same class numbers.
 */
#include "core/text/CustomCodage.h"
#include "core/Exception.h"
#include "core/ResourceString.h"
#include <QRandomGenerator>
#include <QSet>
#include <vector>

VW_RESOURCESTRING(SAucunCaracterePossible, "Aucun caractère ne peut être tiré pour la chaîne aléatoire demandée");

namespace {

// What is drawn: 0, 1, i, l, o, I, L and O are left out, being easy to mistake.
constexpr const char16_t* ATirer[5] = {
    u"23456789",
    u"abcdefghjkmnpqrstuvwxyzABCDEFGHJKMNPQRSTUVWXYZ",
    u"abcdefghjkmnpqrstuvwxyz",
    u"ABCDEFGHJKMNPQRSTUVWXYZ",
    u"&$*%!?#@+=",
};
// What is counted; class 4 is any character in none of the others.
constexpr const char16_t* ACompter[4] = {
    u"0123456789",
    u"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ",
    u"abcdefghijklmnopqrstuvwxyz",
    u"ABCDEFGHIJKLMNOPQRSTUVWXYZ",
};

// The class number is both the enum value and the index into the tables, the counts and the
// limits, so their orders must stay aligned.
TypeClasseCaracteres Classe(int32_t i)
{
    return static_cast<TypeClasseCaracteres>(i);
}

// Gives a position from 0 to ABorne - 1, ready to use as an index. The test also catches the empty
// pool left when no class is possible.
int32_t Tirer(qsizetype ABorne)
{
    if (ABorne <= 0) throw EArgumentException(LoadResString(SAucunCaracterePossible));
    return int32_t(QRandomGenerator::system()->bounded(int(ABorne)));
}

QString SansClasseObligatoire(int32_t ANombre, bool ASansRepetition, TypeClassesCaracteres APossibles)
{
    QString reserve;
    for (int32_t c = 0; c < 5; ++c)
        if (APossibles.Contient(Classe(c))) reserve += QString::fromUtf16(ATirer[c]);
    // Each draw below takes one place out of the pool, so it must hold at least ANombre at the
    // start: digits alone offer 8, and asking for 9 raises before anything is drawn.
    if (ASansRepetition && ANombre > reserve.size()) throw EArgumentException(LoadResString(SAucunCaracterePossible));
    QString r;
    for (int32_t i = 0; i < ANombre; ++i) {
        const int32_t p = Tirer(reserve.size());
        r += reserve[p];
        if (ASansRepetition) reserve.remove(p, 1);
    }
    return r;
}

} // namespace

QString TCustomCodage::GetRandomString(int32_t ANombreCaracteres, bool ASansRepetition,
                                       TypeClassesCaracteres APossibles, TypeClassesCaracteres AObligatoires,
                                       const TypeOccurencesClasses& AOccurencesMax)
{
    if (AObligatoires.EstVide()) return SansClasseObligatoire(ANombreCaracteres, ASansRepetition, APossibles);

    QString chaines[5];
    std::vector<int32_t> utilisables, obligatoiresDisponibles;
    QSet<int32_t> dues;
    for (int32_t c = 0; c < 5; ++c) {
        chaines[c] = QString::fromUtf16(ATirer[c]);
        // A mandatory class is usable even when APossibles leaves it out.
        if (APossibles.Contient(Classe(c)) || AObligatoires.Contient(Classe(c))) utilisables.push_back(c);
        if (AObligatoires.Contient(Classe(c))) {
            obligatoiresDisponibles.push_back(c);
            dues.insert(c);
        }
    }
    // A working copy, since the limits are counted down as classes are drawn.
    TypeOccurencesClasses limites = AOccurencesMax;
    auto retirer = [](std::vector<int32_t>& AListe, int32_t AClasse) { std::erase(AListe, AClasse); };

    QString r;
    while (r.size() < ANombreCaracteres) {
        // When the places left equal the classes still owed, each of those gets one character, in
        // class order. With 4 characters asked and digits and specials still owed after two draws,
        // the last two are a digit, then a special.
        if (dues.size() == ANombreCaracteres - r.size()) {
            for (int32_t c = 0; c < 5; ++c)
                if (dues.contains(c)) r += chaines[c][Tirer(chaines[c].size())];
            break;
        }
        // Usable classes are equally likely whatever their size: with digits and letters, a digit
        // comes up one time in two, against 8 in 54 from the merged pool.
        const int32_t c = utilisables[Tirer(qsizetype(utilisables.size()))];
        const int32_t p = Tirer(chaines[c].size());
        r += chaines[c][p];
        dues.remove(c);
        if (limites[c] != -1) {
            // A limit of 2 goes to 1, then to 0, and the class leaves both lists after its second
            // character.
            if (--limites[c] == 0) {
                retirer(utilisables, c);
                retirer(obligatoiresDisponibles, c);
            }
        } else if (ASansRepetition) {
            chaines[c].remove(p, 1);
            // An exhausted class is retired at once, so Tirer is not asked for a position in an
            // empty string.
            if (chaines[c].isEmpty()) {
                retirer(utilisables, c);
                retirer(obligatoiresDisponibles, c);
            }
        }
        // With digits alone mandatory and limited to 2, the string ends right after the second
        // digit, even if letters could still be drawn.
        if (obligatoiresDisponibles.empty()) break;
    }
    return r;
}

bool TCustomCodage::VerifierString(const QString& AString, int32_t ANbCaracteresMin, bool ASansRepetition,
                                   TypeClassesCaracteres AObligatoires, std::span<const QString> AChainesInterdites,
                                   const TypeOccurencesClasses& AOccurencesMin,
                                   TypeClassesCaracteres& AErrTypesManquants, bool& AErrTropCourt,
                                   bool& AErrRepetitions, bool& AErrChaines)
{
    // The outputs are reset first, so nothing from an earlier call remains in them.
    AErrTypesManquants = {};
    AErrTropCourt = false;
    AErrRepetitions = false;
    AErrChaines = false;

    if (ASansRepetition) {
        QSet<QChar> vus;
        for (const QChar c : AString) {
            if (vus.contains(c)) {
                AErrRepetitions = true;
                break;
            }
            vus.insert(c);
        }
    }
    AErrTropCourt = AString.size() < ANbCaracteresMin;

    if (!AObligatoires.EstVide()) {
        int32_t comptes[5] = {};
        for (const QChar ch : AString) {
            bool classee = false;
            // No stop at the first match, because the classes overlap: "a" counts as a letter and
            // as a lowercase letter, while "é" matches no table and goes to class 4.
            for (int32_t c = 0; c < 4; ++c) {
                if (QStringView(ACompter[c]).contains(ch)) {
                    ++comptes[c];
                    classee = true;
                }
            }
            if (!classee) ++comptes[4];
        }
        for (int32_t c = 0; c < 5; ++c) {
            const bool manquant = AObligatoires.Contient(Classe(c)) && comptes[c] == 0;
            // A minimum applies to a class that is not mandatory too: with a minimum of 3, two
            // digits mark the digits as missing.
            const bool sousLeMinimum = AOccurencesMin[c] != -1 && comptes[c] < AOccurencesMin[c];
            if (manquant || sousLeMinimum) AErrTypesManquants.Inclure(Classe(c));
        }
    }
    // The whole string must equal a forbidden one, case aside: "ADMIN" matches "admin", "admin1"
    // does not.
    for (const QString& interdite : AChainesInterdites)
        if (AString.compare(interdite, Qt::CaseInsensitive) == 0) AErrChaines = true;
    return !(AErrTypesManquants.Nombre() > 0 || AErrTropCourt || AErrRepetitions || AErrChaines);
}
