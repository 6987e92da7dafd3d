#include "network/ObjetMime.h"
#include "core/Exception.h"
#include "core/Format.h"
#include "core/ResourceString.h"
#include <algorithm>

VW_RESOURCESTRING(SEnteteMimeRetourLigne, "Un en-tête de courrier ne peut pas contenir de retour à la ligne.");
VW_RESOURCESTRING(SSectionMimeHorsLimites, "Section MIME %d hors limites.");

namespace {

constexpr int32_t SurcoutMotEncode = 12;        // "=?utf-8?Q?" and "?="
constexpr int32_t LongueurMaxMotEncode = 75;    // RFC 2047
const QByteArray DebutMot = QByteArrayLiteral("=?utf-8?Q?");
const QByteArray FinMot = QByteArrayLiteral("?=");

bool EstBlanc(char C)
{
    return C == ' ' || C == '\t';
}

// Bytes copied as they are in an encoded word; any other is =XX.
bool EstLitteral(uint8_t C)
{
    return C == '!' || C == '*' || C == '+' || C == '-' || C == '/' || (C >= '0' && C <= '9')
           || (C >= 'A' && C <= 'Z') || (C >= 'a' && C <= 'z');
}

void AjouterEncode(QByteArray& ASortie, uint8_t C)
{
    static const char Hexa[] = "0123456789ABCDEF";
    if (EstLitteral(C)) {
        ASortie += char(C);
    } else {
        ASortie += '=';
        ASortie += Hexa[C >> 4];
        ASortie += Hexa[C & 15];
    }
}

bool NomDeChampEst(const QString& ALigne, QLatin1String ANom)
{
    return ALigne.size() > ANom.size() && ALigne[ANom.size()] == u':' && ALigne.startsWith(ANom, Qt::CaseInsensitive);
}

// Only the structured fields are folded at their parameters: a ";" in a subject is text.
bool EstChampStructure(const QString& ALigne)
{
    return NomDeChampEst(ALigne, QLatin1String("Content-Type")) || NomDeChampEst(ALigne, QLatin1String("Content-Disposition"));
}

// Fields of names and addresses, where a quoted name must not be left half encoded.
bool EstChampAdresses(const QString& ALigne)
{
    for (const char* nom : {"From", "To", "Cc", "Sender", "Reply-To"})
        if (NomDeChampEst(ALigne, QLatin1String(nom))) return true;
    return false;
}

// Folding: cut after the first ";" followed by a blank and not preceded by one.
QStringList Plier(const QString& ALigne)
{
    QStringList lignes;
    if (!EstChampStructure(ALigne)) return {ALigne};
    QString reste = ALigne;
    for (;;) {
        qsizetype coupe = -1;
        for (qsizetype i = 0; i + 1 < reste.size(); ++i)
            if (reste[i] == u';' && reste[i + 1] == u' ' && (i == 0 || reste[i - 1] != u' ')) {
                coupe = i;
                break;
            }
        if (coupe < 0) break;
        lignes << reste.left(coupe + 1);
        reste = u'\t' + reste.mid(coupe + 2);
    }
    lignes << reste;
    return lignes;
}

QStringView SansBlancsAuxBouts(const QString& ATexte)
{
    // blanks and control characters, as the content is already encoded for transport
    qsizetype debut = 0, fin = ATexte.size();
    while (debut < fin && ATexte[debut].unicode() <= 32) ++debut;
    while (fin > debut && ATexte[fin - 1].unicode() <= 32) --fin;
    return QStringView(ATexte).mid(debut, fin - debut);
}

// Gaps: maximal runs of pieces not encoded lying between two encoded pieces.
struct Trou
{
    int32_t Debut = 0, Fin = 0;   // pieces [Debut, Fin)
    int64_t Delta = 0;            // change of length when the gap is encoded, joining two words
    bool Declencheur = false;     // holds a quote: encoding it encodes every quote and parenthesis
};

std::vector<Trou> Trous(const TypeMorceauxEnteteMime& AMorceaux, const std::vector<bool>& AChoix)
{
    std::vector<Trou> trous;
    const int32_t n = int32_t(AMorceaux.size());
    int32_t precedent = -1;   // last encoded piece
    for (int32_t i = 0; i < n; ++i) {
        if (!AChoix[size_t(i)]) continue;
        if (precedent >= 0 && i > precedent + 1) {
            Trou t{precedent + 1, i, -SurcoutMotEncode, false};
            for (int32_t j = t.Debut; j < t.Fin; ++j) {
                const auto& m = AMorceaux[size_t(j)];
                t.Delta += m.TailleValeurEncodee - m.TailleValeur;
                t.Declencheur = t.Declencheur || m.ContientUnGuillemet;
            }
            trous.push_back(t);
        }
        precedent = i;
    }
    return trous;
}

// Among the gaps allowed, the first choice of least length in the order the exhaustive search
// meets them (gaps taken left to right, each followed by its own improvements): every gap that
// shortens, and those that change nothing when they lie before the last one that shortens.
std::vector<bool> MeilleursTrous(const std::vector<Trou>& ATrous, const std::vector<bool>& AAutorises)
{
    std::vector<bool> pris(ATrous.size(), false);
    int64_t dernierNegatif = -1;
    for (size_t i = 0; i < ATrous.size(); ++i)
        if (AAutorises[i] && ATrous[i].Delta < 0) dernierNegatif = int64_t(i);
    for (size_t i = 0; i < ATrous.size(); ++i)
        pris[i] = AAutorises[i] && (ATrous[i].Delta < 0 || (ATrous[i].Delta == 0 && int64_t(i) < dernierNegatif));
    return pris;
}

void Remplir(std::vector<bool>& AChoix, const std::vector<Trou>& ATrous, const std::vector<bool>& APris)
{
    for (size_t i = 0; i < ATrous.size(); ++i)
        if (APris[i])
            for (int32_t j = ATrous[i].Debut; j < ATrous[i].Fin; ++j) AChoix[size_t(j)] = true;
}

// Blanks alone between two encoded words are dropped by every reader (RFC 2047): they are
// encoded with the words.
void EncoderBlancsEntreMots(const TypeMorceauxEnteteMime& AMorceaux, std::vector<bool>& AChoix)
{
    for (size_t i = 1; i + 1 < AMorceaux.size(); ++i)
        if (!AChoix[i] && AChoix[i - 1] && AChoix[i + 1] && EstBlanc(AMorceaux[i].Valeur[0])) AChoix[i] = true;
}

void EncoderGuillemetsEtParentheses(const TypeMorceauxEnteteMime& AMorceaux, std::vector<bool>& AChoix)
{
    for (size_t i = 0; i < AMorceaux.size(); ++i)
        if (AMorceaux[i].ContientUnGuillemet || AMorceaux[i].ContientUneParenthese) AChoix[i] = true;
    EncoderBlancsEntreMots(AMorceaux, AChoix);
}

constexpr int32_t LongueurMaxLigne = 76;          // of a line holding an encoded word

// Writes a header, folding lines that hold an encoded word at 76 characters. A fold is a CR LF
// put before a blank already there, so unfolding gives the same text back.
class TEcritureEntete
{
public:
    QByteArray Sortie;

    // A plain piece; before a word that would pass the limit, the line is folded at the blank
    // in front of it.
    void EcrireEnClair(const QByteArray& AValeur)
    {
        if (!EstBlanc(AValeur[0]) && FMotSurLaLigne && Ligne() + AValeur.size() > LongueurMaxLigne) Plier();
        Sortie += AValeur;
    }

    // The bytes of one encoded run as words of at most 75 characters, never cutting a UTF-8
    // sequence; successive words of a run on lines of their own (the blank between two words
    // is not text).
    void EcrireMotsEncodes(const QByteArray& AOctets)
    {
        auto charge = [&] { return std::min(LongueurMaxMotEncode, LongueurMaxLigne - Ligne()) - SurcoutMotEncode; };
        QByteArray mot;
        QByteArray caractere;
        for (qsizetype i = 0; i < AOctets.size();) {
            // one character: a lead byte and its continuation bytes
            qsizetype j = i + 1;
            while (j < AOctets.size() && (uint8_t(AOctets[j]) & 0xC0) == 0x80 && j - i < 4) ++j;
            caractere.clear();
            for (qsizetype k = i; k < j; ++k) AjouterEncode(caractere, uint8_t(AOctets[k]));
            if (mot.isEmpty() && caractere.size() > charge()) Plier();
            if (!mot.isEmpty() && mot.size() + caractere.size() > charge()) {
                Sortie += DebutMot + mot + FinMot + "\r\n ";
                FDebutLigne = Sortie.size() - 1;
                mot.clear();
            }
            mot += caractere;
            i = j;
        }
        Sortie += DebutMot + mot + FinMot;
        FMotSurLaLigne = true;
    }

private:
    qsizetype FDebutLigne = 0;
    bool FMotSurLaLigne = false;

    int32_t Ligne() const { return int32_t(Sortie.size() - FDebutLigne); }
    // Before the blanks that end the line, so that none is left at its end.
    void Plier()
    {
        qsizetype blancs = Sortie.size();
        while (blancs > FDebutLigne && EstBlanc(Sortie[blancs - 1])) --blancs;
        if (blancs == Sortie.size() || blancs == FDebutLigne) return;
        Sortie.insert(blancs, "\r\n");
        FDebutLigne = blancs + 2;
        FMotSurLaLigne = false;
    }
};

} // namespace

void VerifierValeurEnteteMime(const QString& AValeur)
{
    if (AValeur.contains(u'\r') || AValeur.contains(u'\n')) throw Exception(LoadResString(SEnteteMimeRetourLigne));
}

namespace {
qsizetype TailleBase64(qsizetype AOctets);
void AjouterBase64(QString& ATexte, const QByteArray& AOctets);
} // namespace

// --- TObjetMime

TObjetMime::TObjetMime(const QString& ATypeMedia, const QString& ACodage)
{
    AjouterEntete(QStringLiteral("Content-Type: ") + ATypeMedia);
    if (!ACodage.isEmpty()) AjouterEntete(QStringLiteral("Content-Transfer-Encoding: ") + ACodage);
}

TObjetMime::~TObjetMime()
{
    Vider();
}

void TObjetMime::AjouterEntete(const QString& AEntete)
{
    VerifierValeurEnteteMime(AEntete);
    FEntetes << AEntete;
}

TObjetMime* TObjetMime::AjouterSection(const QString& ATypeMedia, const QString& ACodage)
{
    FSections.push_back(std::make_unique<TObjetMime>(ATypeMedia, ACodage));
    return FSections.back().get();
}

TObjetMime* TObjetMime::GetSection(int32_t AIndice) const
{
    if (AIndice < 0 || AIndice >= NombreSections())
        throw Exception(Format(LoadResString(SSectionMimeHorsLimites), AIndice));
    return FSections[size_t(AIndice)].get();
}

void TObjetMime::Vider()
{
    FSections.clear();
}

QString TObjetMime::EnChaine(const QStringList& AEntetesSuplementaires, bool AConteneur) const
{
    QString texte;
    // one buffer for the whole tree: a part's text is never copied into its parent's
    qsizetype taille = TailleEstimee();
    for (const QString& e : AEntetesSuplementaires) taille += e.size() + 2;
    texte.reserve(taille + taille / 64 + 256);
    EcrireDans(texte, AEntetesSuplementaires, AConteneur);
    return texte;
}

qsizetype TObjetMime::TailleEstimee() const
{
    qsizetype taille = FContenu.size() + TailleBase64(FOctetsBase64.size()) + 4 * FSeparateur.size() + 64;
    for (const QString& e : FEntetes) taille += e.size() + 4;
    for (const auto& section : FSections) taille += section->TailleEstimee();
    return taille;
}

void TObjetMime::EcrireDans(QString& ATexte, const QStringList& AEntetesSuplementaires, bool AConteneur) const
{
    if (FSections.size() == 1 && FReduireSiUneSeuleSection) {
        FSections.front()->EcrireDans(ATexte, AEntetesSuplementaires, AConteneur);
        return;
    }
    QStringList lignes;
    if (AConteneur) lignes << QStringLiteral("MIME-Version: 1.0");
    lignes << FEntetes << AEntetesSuplementaires;
    bool adresses = false;   // a line starting with a blank continues the field before it
    for (const QString& ligne : std::as_const(lignes)) {
        if (ligne.isEmpty() || (ligne[0] != u' ' && ligne[0] != u'\t')) adresses = EstChampAdresses(ligne);
        for (const QString& pliee : Plier(ligne)) {
            ATexte += adresses ? TEncodageEnteteMime::EncoderEnteteAdresses(pliee) : TEncodageEnteteMime::EncoderEntete(pliee, false);
            ATexte += QLatin1String("\r\n");
        }
    }
    if (!FSections.empty()) {
        if (AConteneur) ATexte += QLatin1String("\r\nThis is a multi-part message in MIME format.\r\n");
        for (const auto& section : FSections) {
            ATexte += QLatin1String("\r\n--");
            ATexte += FSeparateur;
            ATexte += QLatin1String("\r\n");
            section->EcrireDans(ATexte, {}, false);
        }
        ATexte += QLatin1String("\r\n--");
        ATexte += FSeparateur;
        ATexte += QLatin1String("--\r\n");
    } else {
        ATexte += QLatin1String("\r\n");
        if (FOctetsBase64.isNull()) ATexte += SansBlancsAuxBouts(FContenu);
        else AjouterBase64(ATexte, FOctetsBase64);
        ATexte += QLatin1String("\r\n");
    }
}

namespace {
const QString ChampCodage = QStringLiteral("Content-Transfer-Encoding: ");
}

QString TObjetMime::Codage() const
{
    for (const QString& e : FEntetes)
        if (e.startsWith(ChampCodage, Qt::CaseInsensitive)) return e.mid(ChampCodage.size());
    return {};
}

void TObjetMime::SetCodage(const QString& ACodage)
{
    VerifierValeurEnteteMime(ACodage);
    for (QString& e : FEntetes)
        if (e.startsWith(ChampCodage, Qt::CaseInsensitive)) {
            e = ChampCodage + ACodage;
            return;
        }
    FEntetes << ChampCodage + ACodage;
}

QString TObjetMime::EncoderEnQuotedPrintable(const QString& ATexte)
{
    static const char Hexa[] = "0123456789ABCDEF";
    const QByteArray octets = ATexte.toUtf8();
    QByteArray r;
    r.reserve(octets.size() + octets.size() / 16 + 8);
    qsizetype ligne = 0;   // characters on the line being written
    auto ecrire = [&](const char* AMorceau, qsizetype ALongueur, bool AFinDeLigneSuit) {
        // a soft break keeps every line within 76 characters, the "=" included
        const qsizetype limite = AFinDeLigneSuit ? 76 : 75;
        if (ligne + ALongueur > limite) {
            r += "=\r\n";
            ligne = 0;
        }
        r.append(AMorceau, ALongueur);
        ligne += ALongueur;
    };
    for (qsizetype i = 0; i < octets.size(); ++i) {
        const uint8_t c = uint8_t(octets[i]);
        if (c == '\r' && i + 1 < octets.size() && octets[i + 1] == '\n') {
            r += "\r\n";
            ligne = 0;
            ++i;
            continue;
        }
        const bool finDeLigne = i + 1 == octets.size() || (octets[i + 1] == '\r' && i + 2 < octets.size() && octets[i + 2] == '\n');
        // a blank at the end of a line would be dropped by transports: encoded there
        const bool litteral = (c >= 33 && c <= 126 && c != '=') || ((c == ' ' || c == '\t') && !finDeLigne);
        if (litteral) {
            const char o = char(c);
            ecrire(&o, 1, finDeLigne);
        } else {
            const char code[3] = {'=', Hexa[c >> 4], Hexa[c & 15]};
            ecrire(code, 3, finDeLigne);
        }
    }
    return QString::fromLatin1(r);
}

namespace {

qsizetype TailleBase64(qsizetype AOctets)
{
    if (AOctets == 0) return 0;
    const qsizetype caracteres = (AOctets + 2) / 3 * 4;
    return caracteres + ((caracteres + 75) / 76 - 1) * 2;
}

// Standard Base64 in lines of 76 characters (19 groups), appended straight to the text.
void AjouterBase64(QString& ATexte, const QByteArray& AOctets)
{
    static const char Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    const qsizetype n = AOctets.size();
    if (n == 0) return;
    const qsizetype debut = ATexte.size();
    ATexte.resize(debut + TailleBase64(n));
    char16_t* o = reinterpret_cast<char16_t*>(ATexte.data()) + debut;
    const auto* p = reinterpret_cast<const uint8_t*>(AOctets.constData());
    auto groupe = [&](uint32_t V) {
        o[0] = char16_t(Alphabet[V >> 18]);
        o[1] = char16_t(Alphabet[(V >> 12) & 63]);
        o[2] = char16_t(Alphabet[(V >> 6) & 63]);
        o[3] = char16_t(Alphabet[V & 63]);
        o += 4;
    };
    qsizetype i = 0;
    // whole lines first, without a test per group
    for (; i + 57 <= n; i += 57) {
        if (i > 0) *o++ = u'\r', *o++ = u'\n';
        for (qsizetype k = i; k < i + 57; k += 3) groupe(uint32_t(p[k]) << 16 | uint32_t(p[k + 1]) << 8 | p[k + 2]);
    }
    if (i == n) return;
    if (i > 0) *o++ = u'\r', *o++ = u'\n';
    for (; i + 3 <= n; i += 3) groupe(uint32_t(p[i]) << 16 | uint32_t(p[i + 1]) << 8 | p[i + 2]);
    if (i < n) {
        const bool deux = i + 1 < n;
        groupe(uint32_t(p[i]) << 16 | (deux ? uint32_t(p[i + 1]) << 8 : 0));
        if (!deux) o[-2] = u'=';
        o[-1] = u'=';
    }
}

} // namespace

QString TObjetMime::EncoderEnBase64(const QByteArray& AContenu)
{
    QString texte;
    AjouterBase64(texte, AContenu);
    return texte;
}

QString TObjetMime::Contenu() const
{
    return FOctetsBase64.isNull() ? FContenu : EncoderEnBase64(FOctetsBase64);
}

void TObjetMime::SetContenu(const QString& AContenu)
{
    FContenu = AContenu;
    FOctetsBase64 = QByteArray();
}

void TObjetMime::SetContenuEnBase64(const QByteArray& AOctets)
{
    FContenu.clear();
    FOctetsBase64 = AOctets.isNull() ? QByteArray("") : AOctets;
}

// --- TEncodageEnteteMime

TypeMorceauxEnteteMime TEncodageEnteteMime::Decouper(const QByteArray& AUtf8, bool AGuillemetsAparies)
{
    TypeMorceauxEnteteMime morceaux;
    for (qsizetype i = 0; i < AUtf8.size();) {
        const bool blanc = EstBlanc(AUtf8[i]);
        qsizetype j = i;
        while (j < AUtf8.size() && EstBlanc(AUtf8[j]) == blanc) ++j;
        TypeMorceauEnteteMime m;
        m.Valeur = AUtf8.mid(i, j - i);
        for (const char c : std::as_const(m.Valeur)) {
            const uint8_t o = uint8_t(c);
            AjouterEncode(m.ValeurEncodee, o);
            m.ContientUnCaractereEtendu = m.ContientUnCaractereEtendu || o >= 128;
            if (AGuillemetsAparies) {
                m.ContientUnGuillemet = m.ContientUnGuillemet || c == '"';
                m.ContientUneParenthese = m.ContientUneParenthese || c == '(' || c == ')';
            }
        }
        m.TailleValeur = int32_t(m.Valeur.size());
        m.TailleValeurEncodee = int32_t(m.ValeurEncodee.size());
        morceaux.push_back(std::move(m));
        i = j;
    }
    return morceaux;
}

int64_t TEncodageEnteteMime::LongueurChoix(const TypeMorceauxEnteteMime& AMorceaux, const std::vector<bool>& AChoix)
{
    int64_t longueur = 0;
    for (size_t i = 0; i < AMorceaux.size(); ++i) {
        if (!AChoix[i]) {
            longueur += AMorceaux[i].TailleValeur;
            continue;
        }
        if (i == 0 || !AChoix[i - 1]) longueur += SurcoutMotEncode;
        longueur += AMorceaux[i].TailleValeurEncodee;
    }
    return longueur;
}

// The exhaustive search joins encoded words across gaps of plain pieces in every order; the
// length of a choice is a sum over gaps, so the gaps are decided one by one. Paired quotes
// link them: encoding a gap that holds a quote encodes every quote and parenthesis, which
// opens a second family of choices from that larger base.
std::vector<bool> TEncodageEnteteMime::ChoisirMorceauxEncodes(const TypeMorceauxEnteteMime& AMorceaux,
                                                               bool AGuillemetsAparies)
{
    std::vector<bool> choix(AMorceaux.size(), false);
    bool guillemetEncode = false;
    for (size_t i = 0; i < AMorceaux.size(); ++i) {
        choix[i] = AMorceaux[i].ContientUnCaractereEtendu;
        guillemetEncode = guillemetEncode || (choix[i] && AMorceaux[i].ContientUnGuillemet);
    }
    if (AGuillemetsAparies && guillemetEncode) EncoderGuillemetsEtParentheses(AMorceaux, choix);
    EncoderBlancsEntreMots(AMorceaux, choix);

    const std::vector<Trou> trous = Trous(AMorceaux, choix);
    std::vector<bool> autorises(trous.size(), true);
    bool avecDeclencheur = false;
    if (AGuillemetsAparies && !guillemetEncode)
        for (size_t i = 0; i < trous.size(); ++i)
            if (trous[i].Declencheur) autorises[i] = false, avecDeclencheur = true;

    std::vector<bool> sansFermeture = choix;
    Remplir(sansFermeture, trous, MeilleursTrous(trous, autorises));
    if (!avecDeclencheur) return sansFermeture;

    // Choices where a gap holding a quote was encoded: the base with every quote and
    // parenthesis encoded, at least one of those gaps whole, then the best of its own gaps.
    std::vector<bool> base = choix;
    EncoderGuillemetsEtParentheses(AMorceaux, base);
    const std::vector<Trou> trousBase = Trous(AMorceaux, base);
    std::vector<bool> tous(trousBase.size(), true);
    std::vector<bool> pris = MeilleursTrous(trousBase, tous);
    auto dansTrou = [&](const Trou& ASous, const Trou& ATrou) { return ASous.Debut >= ATrou.Debut && ASous.Fin <= ATrou.Fin; };
    bool contrainteTenue = false;
    int64_t meilleurSurcout = -1;
    size_t meilleurDeclencheur = 0;
    for (size_t t = 0; t < trous.size() && !contrainteTenue; ++t) {
        if (!trous[t].Declencheur) continue;
        int64_t surcout = 0;
        bool manque = false;
        for (size_t s = 0; s < trousBase.size(); ++s)
            if (dansTrou(trousBase[s], trous[t]) && !pris[s]) surcout += trousBase[s].Delta, manque = true;
        if (!manque) contrainteTenue = true;
        if (meilleurSurcout < 0 || surcout < meilleurSurcout) meilleurSurcout = surcout, meilleurDeclencheur = t;
    }
    if (!contrainteTenue)
        for (size_t s = 0; s < trousBase.size(); ++s)
            if (dansTrou(trousBase[s], trous[meilleurDeclencheur])) pris[s] = true;
    Remplir(base, trousBase, pris);
    return LongueurChoix(AMorceaux, base) < LongueurChoix(AMorceaux, sansFermeture) ? base : sansFermeture;
}

QString TEncodageEnteteMime::EncoderEnteteAdresses(const QString& AEntete)
{
    VerifierValeurEnteteMime(AEntete);
    if (std::all_of(AEntete.cbegin(), AEntete.cend(), [](QChar C) { return C.unicode() < 128; })) return AEntete;
    // the quoted names, [debut, fin) with their quotes; non-ASCII elsewhere (an address) takes
    // the general way
    std::vector<std::pair<qsizetype, qsizetype>> noms;
    for (qsizetype i = 0; i < AEntete.size(); ++i) {
        if (AEntete[i] == u'"') {
            const qsizetype fin = AEntete.indexOf(u'"', i + 1);
            if (fin < 0) return EncoderEntete(AEntete, true);
            noms.emplace_back(i, fin + 1);
            i = fin;
        } else if (AEntete[i].unicode() >= 128) {
            return EncoderEntete(AEntete, true);
        }
    }
    TEcritureEntete ecriture;
    auto enClair = [&](QStringView ATexte) {
        const QByteArray octets = ATexte.toUtf8();
        for (qsizetype i = 0; i < octets.size();) {
            const bool blanc = EstBlanc(octets[i]);
            qsizetype j = i;
            while (j < octets.size() && EstBlanc(octets[j]) == blanc) ++j;
            ecriture.EcrireEnClair(octets.mid(i, j - i));
            i = j;
        }
    };
    qsizetype fait = 0;
    for (const auto& [debut, fin] : noms) {
        enClair(QStringView(AEntete).mid(fait, debut - fait));
        const QStringView nom = QStringView(AEntete).mid(debut + 1, fin - debut - 2);
        // an encoded word stands for the whole name: quotes inside it would be shown
        if (std::any_of(nom.cbegin(), nom.cend(), [](QChar C) { return C.unicode() >= 128; }))
            ecriture.EcrireMotsEncodes(nom.toUtf8());
        else
            enClair(QStringView(AEntete).mid(debut, fin - debut));
        fait = fin;
    }
    enClair(QStringView(AEntete).mid(fait));
    return QString::fromUtf8(ecriture.Sortie);
}

QString TEncodageEnteteMime::EncoderEntete(const QString& AEntete, bool AGuillemetsAparies)
{
    VerifierValeurEnteteMime(AEntete);
    if (std::all_of(AEntete.cbegin(), AEntete.cend(), [](QChar C) { return C.unicode() < 128; })) return AEntete;
    const TypeMorceauxEnteteMime morceaux = Decouper(AEntete.toUtf8(), AGuillemetsAparies);
    const std::vector<bool> choix = ChoisirMorceauxEncodes(morceaux, AGuillemetsAparies);
    TEcritureEntete ecriture;
    QByteArray run;
    for (size_t i = 0; i < morceaux.size(); ++i) {
        if (choix[i]) {
            run += morceaux[i].Valeur;
            if (i + 1 == morceaux.size() || !choix[i + 1]) {
                ecriture.EcrireMotsEncodes(run);
                run.clear();
            }
        } else {
            ecriture.EcrireEnClair(morceaux[i].Valeur);
        }
    }
    return QString::fromUtf8(ecriture.Sortie);
}
