#include "CommunProduits/Affichage/recherche/MoteurSmartSearch.h"

#include "core/containers/CollationService.h"
#include "core/text/UtilitairesChaines.h"

#include <QLocale>
#include <QTextBoundaryFinder>
#include <algorithm>
#include <bit>
#include <cstring>
#include <vector>

int32_t CompareText(const QString& A, const QString& B)
{
    const qsizetype n = std::min(A.size(), B.size());
    const auto capitale = [](char16_t c) -> char16_t { return (c >= u'a' && c <= u'z') ? char16_t(c - 32) : c; };
    const char16_t* a = reinterpret_cast<const char16_t*>(A.constData());
    const char16_t* b = reinterpret_cast<const char16_t*>(B.constData());
    qsizetype i = 0;
    // Sorted lines share long beginnings: passed four characters at a time.
    for (; i + 4 <= n; i += 4) {
        uint64_t x, y;
        std::memcpy(&x, a + i, sizeof x);
        std::memcpy(&y, b + i, sizeof y);
        if (x != y) break;
    }
    for (; i < n; ++i) {
        const char16_t ca = capitale(a[i]), cb = capitale(b[i]);
        if (ca != cb) return ca < cb ? -1 : 1;
    }
    return A.size() == B.size() ? 0 : (A.size() < B.size() ? -1 : 1);
}

bool ResultatAvant(const TResultInfo& A, const TResultInfo& B)
{
    if (A.FMatchLevel != B.FMatchLevel) return A.FMatchLevel > B.FMatchLevel;
    return CompareText(A.FString, B.FString) < 0;
}

QString NormaliserSmartSearch(const QString& ATexte)
{
    // Most lines are plain ASCII: their capitals are a to z's, and they carry no accent (the
    // Turkish capital of i loses its dot with the accents). Only the others need the locale.
    // One pass: a text without small letters is shared as it is.
    const qsizetype n = ATexte.size();
    const char16_t* s = reinterpret_cast<const char16_t*>(ATexte.constData());
    qsizetype i = 0;
    while (i < n && s[i] < 0x80 && !(s[i] >= u'a' && s[i] <= u'z')) ++i;
    if (i == n) return ATexte;
    bool ascii = s[i] < 0x80;
    if (ascii) {
        QString r(n, Qt::Uninitialized);
        char16_t* d = reinterpret_cast<char16_t*>(r.data());
        std::copy(s, s + i, d);
        for (; i < n; ++i) {
            const char16_t c = s[i];
            if (c >= 0x80) {
                ascii = false;
                break;
            }
            d[i] = c >= u'a' && c <= u'z' ? char16_t(c - 32) : c;
        }
        if (ascii) return r;
    }
    static thread_local QString nomLocale;
    static thread_local QLocale locale;
    const QString nom = NomLocaleUtilisateur();
    if (nom != nomLocale) {
        nomLocale = nom;
        locale = QLocale(nom);
    }
    return SupprimerAccents(locale.toUpper(ATexte));
}

QList<QPair<int32_t, int32_t>> PlagesDansSource(const QString& ASource, const std::vector<bool>& AMarques)
{
    QList<QPair<int32_t, int32_t>> r;
    const auto ajouter = [&r](int32_t ADebut, int32_t AFin) {
        if (!r.isEmpty() && r.last().second + 1 == ADebut)
            r.last().second = AFin;
        else
            r.append({ADebut, AFin});
    };
    // letter by letter (a grapheme: the base and its marks), normalised alone: the same text as
    // the whole once joined, whose characters it says where they came from
    QTextBoundaryFinder lettres(QTextBoundaryFinder::Grapheme, ASource);
    size_t k = 0;
    qsizetype debut = 0;
    for (qsizetype fin = lettres.toNextBoundary(); fin > 0; fin = lettres.toNextBoundary()) {
        const size_t n = size_t(NormaliserSmartSearch(ASource.mid(debut, fin - debut)).size());
        bool marque = false;
        for (size_t j = k; j < k + n && j < AMarques.size(); ++j) marque = marque || AMarques[j];
        if (marque) ajouter(int32_t(debut), int32_t(fin - 1));
        k += n;
        debut = fin;
    }
    if (k == AMarques.size()) return r;
    // a text whose letters do not normalise apart (none known): the positions as they are
    r.clear();
    for (size_t j = 0; j < AMarques.size() && j < size_t(ASource.size()); ++j)
        if (AMarques[j]) ajouter(int32_t(j), int32_t(j));
    return r;
}

QStringList MotsDelimites(const QString& ATexte)
{
    QStringList r;
    const qsizetype n = ATexte.size();
    qsizetype i = 0;
    while (true) {
        while (i < n && ATexte[i].unicode() <= u' ') ++i;
        if (i >= n) break;
        QString mot;
        if (ATexte[i] == u'"') {
            ++i;
            while (i < n) {
                if (ATexte[i] == u'"') {
                    if (i + 1 < n && ATexte[i + 1] == u'"') {
                        mot += u'"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                mot += ATexte[i++];
            }
            // what follows the closing quote up to the next separator belongs to the word
            while (i < n && ATexte[i].unicode() > u' ') mot += ATexte[i++];
        } else {
            while (i < n && ATexte[i].unicode() > u' ') mot += ATexte[i++];
        }
        r.append(mot);
    }
    return r;
}

namespace {

char16_t Capitale(char16_t c) { return c >= u'a' && c <= u'z' ? char16_t(c - 32) : c; }

// The whole text read: its characters are all ASCII, and some are small letters.
void LireAscii(const QString& ATexte, bool& AAscii, bool& APetites)
{
    const char16_t* s = reinterpret_cast<const char16_t*>(ATexte.constData());
    const qsizetype n = ATexte.size();
    // no branch per character: the loop is read several characters at a time
    uint32_t tous = 0, petites = 0;
    for (qsizetype i = 0; i < n; ++i) {
        tous |= s[i];
        petites |= uint32_t(uint16_t(s[i] - u'a') < 26);
    }
    AAscii = tous < 0x80;
    APetites = petites != 0;
}

// A normalised text as the search reads it: its characters, the small letters a to z of a
// plain ASCII text taken as capitals.
struct TLue
{
    const char16_t* S = nullptr;
    qsizetype N = 0;
    bool Capitales = false;
    TLue(const TCopieNormalisee& ACopie, qsizetype AIndex)
        : S(reinterpret_cast<const char16_t*>(ACopie.Texte(AIndex).constData())), N(ACopie.Texte(AIndex).size()),
          Capitales(ACopie.EnCapitales(AIndex))
    {
    }
    bool operator==(const QString& AT) const
    {
        if (AT.size() != N) return false;
        const char16_t* t = reinterpret_cast<const char16_t*>(AT.constData());
        if (!Capitales) return std::equal(S, S + N, t);
        for (qsizetype i = 0; i < N; ++i)
            if (Capitale(S[i]) != t[i]) return false;
        return true;
    }
};

// First place of the capital or other character AC in [ADebut, AFin) of AL, or -1.
qsizetype ChercherCaractere(const TLue& AL, qsizetype ADebut, qsizetype AFin, char16_t AC)
{
    if (!AL.Capitales || AC < u'A' || AC > u'Z') {
        // (Qt's search of one character reads several at a time)
        const qsizetype p = QStringView(AL.S, AFin).indexOf(QChar(AC), ADebut);
        return p;
    }
    // The capital or its small letter, four characters at a time: a character c is one of
    // them exactly when c | 0x20 is the small letter.
    const char16_t petite = char16_t(AC + 32);
    const uint64_t motif = 0x0001000100010001ull * petite;
    constexpr uint64_t bit = 0x0020002000200020ull, un = 0x0001000100010001ull, haut = 0x8000800080008000ull;
    qsizetype i = ADebut;
    for (; i + 4 <= AFin; i += 4) {
        uint64_t x;
        std::memcpy(&x, AL.S + i, sizeof x);
        const uint64_t y = (x | bit) ^ motif;
        // a nil lane is a match; the lowest flag is the first (a borrow only flags lanes above it)
        const uint64_t z = (y - un) & ~y & haut;
        if (z != 0) return i + qsizetype(std::countr_zero(z) / 16);
    }
    for (; i < AFin; ++i)
        if ((AL.S[i] | 0x20) == petite) return i;
    return -1;
}

}   // namespace

void TCopieNormalisee::append(const QString& ASource)
{
    bool ascii = false, petites = false;
    LireAscii(ASource, ascii, petites);
    FTextes.append(ascii ? ASource : NormaliserSmartSearch(ASource));
    FEnCapitales.push_back(ascii && petites);
}

QString TCopieNormalisee::Forme(qsizetype AIndex) const
{
    const QString& t = FTextes[AIndex];
    if (!EnCapitales(AIndex)) return t;
    QString r(t.size(), Qt::Uninitialized);
    std::transform(t.constData(), t.constData() + t.size(), r.data(), [](QChar c) { return QChar(Capitale(c.unicode())); });
    return r;
}

bool TCopieNormalisee::operator==(const QStringList& AFormes) const
{
    if (AFormes.size() != size()) return false;
    for (qsizetype i = 0; i < size(); ++i)
        if (Forme(i) != AFormes[i]) return false;
    return true;
}

void TSourcesSmartSearch::PreparerNormalisees()
{
    if (!Normalisees.isEmpty() && Normalisees.size() == Textes.size()) return;
    Normalisees.clear();
    Normalisees.reserve(Textes.size());
    for (const QString& t : Textes) Normalisees.append(t);
}

namespace {

// 1-based position of AMot in AChaine from ADepart (1-based); 0 when absent. An empty word is
// never found.
qsizetype Position(const QString& AMot, const TLue& AChaine, qsizetype ADepart = 1)
{
    const qsizetype m = AMot.size(), n = AChaine.N;
    if (m == 0 || ADepart < 1 || ADepart > n || m > n - (ADepart - 1)) return 0;
    const char16_t* mot = reinterpret_cast<const char16_t*>(AMot.constData());
    const char16_t* s = AChaine.S;
    // The word's first character looked for alone: a line holds it seldom (a million lines
    // are searched at each key).
    const qsizetype fin = n - m + 1;
    for (qsizetype p = ADepart - 1;; ++p) {
        p = ChercherCaractere(AChaine, p, fin, mot[0]);
        if (p < 0) return 0;
        if (!AChaine.Capitales ? std::equal(mot + 1, mot + m, s + p + 1)
                               : std::equal(mot + 1, mot + m, s + p + 1,
                                            [](char16_t a, char16_t b) { return a == Capitale(b); }))
            return p + 1;
    }
}

void Marquer(std::vector<int32_t>& AMasque, qsizetype ADebut, qsizetype ALongueur)
{
    const qsizetype fin = std::min<qsizetype>(ADebut - 1 + ALongueur, qsizetype(AMasque.size()));
    for (qsizetype k = ADebut - 1; k < fin; ++k) AMasque[k] = 1;
}

} // namespace

void ChercherResultats(TSourcesSmartSearch& ASources, const QString& AT, TypeSearchDepth ADepth, int32_t AMaxResults,
                       TSearchResults& AResultats)
{
    AResultats.clear();
    AResultats.reserve(ASources.Textes.size());
    ASources.PreparerNormalisees();
    const QString T = NormaliserSmartSearch(AT);
    const QStringList mots = MotsDelimites(T);
    const QString J = mots.join(u' ');
    const qsizetype nombre = ASources.Textes.size();
    std::vector<bool> trouve(nombre, false);
    std::vector<int32_t> masque;

    const auto ajouter = [&](qsizetype i, int32_t ANiveau, TMatchType AType) {
        TResultInfo r;
        r.FObject = ASources.Objets.value(i);
        r.FString = ASources.Textes[i];
        r.FMatchLevel = ANiveau;
        r.FMatchType = AType;
        r.FWordMask.Assign(std::span<const int32_t>(masque.data(), masque.size()));
        AResultats.append(std::move(r));
    };

    for (qsizetype i = 0; i < nombre; ++i) {
        const TLue N(ASources.Normalisees, i);
        if (N == T) {
            masque.assign(N.N, 1);
            ajouter(i, ASources.Textes[i] == T ? 100 : 99, TMatchType::mtPerfect);
            trouve[i] = true;
            continue;
        }
        const qsizetype p = Position(J, N);
        if (p > 0 && 50 - p > 0) {
            masque.assign(N.N, 0);
            // the joined words' length: the typed text may hold runs of spaces that N has not
            Marquer(masque, p, J.size());
            ajouter(i, int32_t(50 - p), TMatchType::mtMediumPos);
            trouve[i] = true;
        }
    }

    if (AResultats.size() < AMaxResults && ADepth != TypeSearchDepth::sdExactContains && !mots.isEmpty()) {
        for (qsizetype i = 0; i < nombre; ++i) {
            if (trouve[i]) continue;
            const TLue N(ASources.Normalisees, i);
            masque.assign(N.N, 0);
            int64_t somme = 0;
            bool desordre = false;
            bool echec = false;
            qsizetype pPrecedent = 0;
            for (qsizetype j = 0; j < mots.size(); ++j) {
                const QString& W = mots[j];
                qsizetype p = j == 0 ? Position(W, N) : Position(W, N, pPrecedent + mots[j - 1].size() + 1);
                if (p == 0 || desordre) {
                    if (j == 0 || ADepth == TypeSearchDepth::sdPosDependant) {
                        echec = true;
                        break;
                    }
                    // the first occurrence none of whose characters is already taken
                    p = 0;
                    for (qsizetype q = Position(W, N); q > 0; q = Position(W, N, q + 1)) {
                        bool libre = true;
                        for (qsizetype k = q - 1; k < q - 1 + W.size(); ++k)
                            if (masque[k] != 0) {
                                libre = false;
                                break;
                            }
                        if (libre) {
                            p = q;
                            break;
                        }
                    }
                    if (p == 0) {
                        echec = true;
                        break;
                    }
                    desordre = true;
                }
                Marquer(masque, p, W.size());
                somme += p;
                pPrecedent = p;
            }
            if (echec) continue;
            ajouter(i, int32_t(desordre ? -somme - 50 : -somme), TMatchType::mtLow);
        }
    }
    std::stable_sort(AResultats.begin(), AResultats.end(), ResultatAvant);
}
