#include "core/text/TextStreamReader.h"
#include "core/Stream.h"
#include "core/text/Encoding.h"
#include "core/text/FichierTexte.h"
#include <algorithm>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <limits>

namespace {

// The index just past the last line break of AOctets[ADepuis, size) in code units of ALargeur
// bytes (little- or big-endian for 2), relative to the buffer's start; -1 without one.
qsizetype IndexApresDerniereFin(const QByteArray& AOctets, qsizetype ADepuis, int32_t ALargeur, bool AGrosBoutiste)
{
    const auto* p = reinterpret_cast<const uint8_t*>(AOctets.constData());
    if (ALargeur == 1) {
        for (qsizetype i = AOctets.size(); i-- > ADepuis;)
            if (p[i] == '\n' || p[i] == '\r') return i + 1;
        return -1;
    }
    for (qsizetype u = AOctets.size() / 2; u-- > ADepuis / 2;) {
        const char16_t c = AGrosBoutiste ? char16_t((p[2 * u] << 8) | p[2 * u + 1]) : char16_t((p[2 * u + 1] << 8) | p[2 * u]);
        if (c == u'\n' || c == u'\r') return 2 * (u + 1);
    }
    return -1;
}

// The CR and LF bytes, summed in bytes over short blocks so the comparisons stay 16 to a
// vector instead of being widened to 64-bit counts.
int64_t CompterCRetLF(const uint8_t* AOctets, qsizetype ATaille)
{
    int64_t total = 0;
    while (ATaille > 0) {
        const qsizetype bloc = std::min<qsizetype>(ATaille, 255);
        uint8_t n = 0;
        for (qsizetype i = 0; i < bloc; ++i) n += uint8_t((AOctets[i] == '\r') | (AOctets[i] == '\n'));
        total += n;
        AOctets += bloc;
        ATaille -= bloc;
    }
    return total;
}

} // namespace

TTextStreamReader::TTextStreamReader(TStream* AStream, TEncoding* AEncodingSiPasBOM, qsizetype ATailleMorceau)
    : FStream(AStream), FDefaultEncoding(AEncodingSiPasBOM ? AEncodingSiPasBOM : TEncoding::ANSI()),
      FTailleMorceau(std::max<qsizetype>(ATailleMorceau, 1))
{
    Rembobiner();
}

void TTextStreamReader::Charger()
{
    if (FCharge) return;
    FStream->SetPosition(0);
    FTaille = FStream->GetSize();
    if (FTaille > std::numeric_limits<int32_t>::max()) {
        QString refus;
        LireContenu(*FStream, refus, FDefaultEncoding);   // refuses it with its own message
    }
    QByteArray tete(qsizetype(std::clamp<int64_t>(FTaille, 0, 3)), Qt::Uninitialized);
    FStream->ReadBuffer(tete.data(), tete.size());
    FEncodage = nullptr;
    FDebutTexte = DetecterEncodageTampon(tete, FEncodage, FDefaultEncoding);
    // The bytes of CR and LF are those characters and nothing else in these encodings, and their
    // decoders carry no state past them: a piece cut after one decodes as it would in the whole.
    FLargeur = (FEncodage == TEncoding::Unicode() || FEncodage == TEncoding::BigEndianUnicode()) ? 2 : 1;
    FParMorceaux = FLargeur == 2 || FEncodage == TEncoding::UTF8() || FEncodage == TEncoding::ANSI()
                   || FEncodage == TEncoding::ASCII();
    FNbLignes = 0;
    if (!FParMorceaux) {
        FTexte.clear();
        FBornes.clear();
        FPremiere = 0;
        FCRenAttente = false;
        QString texte;
        LireContenu(*FStream, texte, FDefaultEncoding);
        AjouterLignes(std::move(texte), true, 0);
        FPosition = FTaille;
        FNbLignes = int32_t(FBornes.size());
        FCharge = true;
        return;
    }
    // Counting the breaks on the bytes: CR, LF and CR LF each end one line, and anything after
    // the last one (an odd final byte of UTF-16 included) makes one more.
    const bool grosBoutiste = FEncodage == TEncoding::BigEndianUnicode();
    QByteArray octets;
    int64_t position = FDebutTexte;
    int64_t fins = 0;
    char16_t precedent = 0;
    bool finSurFin = true;
    while (position < FTaille) {
        const qsizetype n = qsizetype(std::min<int64_t>(std::max<qsizetype>(FTailleMorceau, 1 << 20), FTaille - position));
        // an even length keeps UTF-16 units whole, but for the last odd byte
        const qsizetype lus = (FLargeur == 2 && position + n < FTaille) ? (n & ~qsizetype(1)) : n;
        if (lus == 0) break;
        octets.resize(lus);
        FStream->SetPosition(position);
        FStream->ReadBuffer(octets.data(), lus);
        position += lus;
        const auto* p = reinterpret_cast<const uint8_t*>(octets.constData());
        if (FLargeur == 1) {
            // every CR and every LF, less the LF of each CR LF found by a search from CR to CR
            const uint8_t* fin = p + lus;
            fins += CompterCRetLF(p, lus);
            if (precedent == u'\r' && p[0] == '\n') --fins;
            for (const uint8_t* q = p; (q = static_cast<const uint8_t*>(std::memchr(q, '\r', size_t(fin - q)))) && ++q < fin;)
                fins -= *q == '\n';
            precedent = p[lus - 1];
            finSurFin = precedent == u'\r' || precedent == u'\n';
        } else {
            const qsizetype unites = lus / 2;
            for (qsizetype u = 0; u < unites; ++u) {
                const char16_t c = grosBoutiste ? char16_t((p[2 * u] << 8) | p[2 * u + 1]) : char16_t((p[2 * u + 1] << 8) | p[2 * u]);
                fins += (c == u'\r') + (c == u'\n' && precedent != u'\r');
                precedent = c;
            }
            finSurFin = (lus & 1) == 0 && (precedent == u'\r' || precedent == u'\n');
        }
    }
    FNbLignes = int32_t(fins + (finSurFin ? 0 : 1));
    // The decoder drops a mark at the start of what it is given, as the whole read does: a second
    // mark alone after the first is no line (counted as one, it was never reached).
    if (FEncodage == TEncoding::UTF8() && FTaille - FDebutTexte == 3 && octets == QByteArrayView("\xEF\xBB\xBF"))
        FNbLignes = 0;
    Recommencer();
    FCharge = true;
}

void TTextStreamReader::Recommencer()
{
    FPosition = FDebutTexte;
    FReste.clear();
    FCRenAttente = false;
    FMorceauSuivant = false;
    FTexte.clear();
    FBornes.clear();
    FPremiere = 0;
}

bool TTextStreamReader::LireMorceau(int32_t AGarderDepuis)
{
    if (!FParMorceaux || (FPosition >= FTaille && FReste.isEmpty())) return false;
    QByteArray octets = std::move(FReste);
    FReste = QByteArray();
    qsizetype coupe = -1;
    for (;;) {
        const qsizetype avant = octets.size();
        const qsizetype n = qsizetype(std::min<int64_t>(FTailleMorceau, FTaille - FPosition));
        if (octets.capacity() < avant + n) octets.reserve(std::max(avant + n, 2 * octets.capacity()));
        octets.resize(avant + n);
        FStream->SetPosition(FPosition);
        FStream->ReadBuffer(octets.data() + avant, n);
        FPosition += n;
        if (FPosition >= FTaille) {
            coupe = octets.size();
            break;
        }
        coupe = IndexApresDerniereFin(octets, avant, FLargeur, FEncodage == TEncoding::BigEndianUnicode());
        if (coupe > 0) break;
    }
    if (coupe < octets.size()) FReste = octets.sliced(coupe);
    const QByteArrayView morceau = QByteArrayView(octets).first(coupe);
    QString texte = FEncodage->GetString(morceau);
    // The UTF-8 decoder drops a mark at the start of what it is given: past the first piece it
    // is text the whole would have kept.
    if (FEncodage == TEncoding::UTF8() && FMorceauSuivant && morceau.startsWith("\xEF\xBB\xBF"))
        texte.prepend(QChar(0xFEFF));
    FMorceauSuivant = true;
    AjouterLignes(std::move(texte), FReste.isEmpty() && FPosition >= FTaille, AGarderDepuis);
    return true;
}

namespace {

// The first CR or LF from ADebut (AFin when none), eight units at a time where SSE2 is there.
qsizetype ProchaineFinDeLigne(const char16_t* AP, qsizetype ADebut, qsizetype AFin)
{
    qsizetype i = ADebut;
#if defined(__SSE2__)
    const __m128i cr = _mm_set1_epi16(u'\r');
    const __m128i lf = _mm_set1_epi16(u'\n');
    for (; i + 8 <= AFin; i += 8) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(AP + i));
        const int masque = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi16(v, cr), _mm_cmpeq_epi16(v, lf)));
        if (masque) return i + (__builtin_ctz(unsigned(masque)) >> 1);
    }
#endif
    while (i < AFin && (AP[i] > u'\r' || (AP[i] != u'\n' && AP[i] != u'\r'))) ++i;
    return i;
}

} // namespace

void TTextStreamReader::AjouterLignes(QString AMorceau, bool ADernier, int32_t AGarderDepuis)
{
    const qsizetype garder = std::clamp<qsizetype>(qsizetype(AGarderDepuis) - FPremiere, 0, qsizetype(FBornes.size()));
    qsizetype base = 0;
    if (garder == qsizetype(FBornes.size())) {
        FPremiere += int32_t(garder);
        FBornes.clear();
        FTexte = std::move(AMorceau);
    } else {
        // lines looked at ahead of the cursor stay, their text only: a run of empty lines looked
        // over costs its bounds, not a copy of its breaks at each piece
        qsizetype total = AMorceau.size();
        for (size_t k = size_t(garder); k < FBornes.size(); ++k) total += FBornes[k].second;
        QString texte;
        texte.reserve(total);
        std::vector<std::pair<qsizetype, qsizetype>> bornes;
        bornes.reserve(FBornes.size() - size_t(garder));
        for (size_t k = size_t(garder); k < FBornes.size(); ++k) {
            bornes.emplace_back(texte.size(), FBornes[k].second);
            texte.append(QStringView(FTexte).sliced(FBornes[k].first, FBornes[k].second));
        }
        FBornes = std::move(bornes);
        FPremiere += int32_t(garder);
        base = texte.size();
        texte.append(AMorceau);
        FTexte = std::move(texte);
    }
    const char16_t* p = reinterpret_cast<const char16_t*>(FTexte.utf16());
    const qsizetype n = FTexte.size();
    qsizetype i = base;
    if (FCRenAttente && i < n && p[i] == u'\n') ++i;
    FCRenAttente = false;
    // One pass for both breaks: the lines of an import are short, where a library search per
    // kind of break costs more in its start than in its scan. Most units are above CR.
    while (i < n) {
        const qsizetype fin = ProchaineFinDeLigne(p, i, n);
        if (fin >= n) break;
        FBornes.emplace_back(i, fin - i);
        i = fin;
        if (p[i] == u'\r') {
            if (i + 1 < n) {
                if (p[i + 1] == u'\n') ++i;
            } else if (!ADernier) {
                FCRenAttente = true;
            }
        }
        ++i;
    }
    if (i < n) FBornes.emplace_back(i, n - i);
}

bool TTextStreamReader::Atteindre(int32_t ANumero)
{
    Charger();
    if (ANumero < 0 || ANumero >= FNbLignes) return false;
    if (ANumero < FPremiere) Recommencer();
    while (ANumero >= FPremiere + qsizetype(FBornes.size()))
        if (!LireMorceau(std::min(FCurseur, ANumero))) return false;
    return true;
}

QStringView TTextStreamReader::VueLigneHorsFenetre(int32_t ANumero)
{
    if (!Atteindre(ANumero)) return {};
    const auto& b = FBornes[size_t(ANumero - FPremiere)];
    return QStringView(FTexte).sliced(b.first, b.second);
}

QString TTextStreamReader::ReadLine()
{
    return LireVue().toString();
}

QStringView TTextStreamReader::LireVueHorsFenetre()
{
    if (!Atteindre(FCurseur)) return {};
    const auto& b = FBornes[size_t(FCurseur - FPremiere)];
    ++FCurseur;
    return QStringView(FTexte).sliced(b.first, b.second);
}

bool TTextStreamReader::Eof() const
{
    return FCharge && FCurseur >= FNbLignes;
}

QString TTextStreamReader::LireLigne(int32_t ANumero)
{
    return VueLigne(ANumero).toString();
}

void TTextStreamReader::RevenirAuDebut()
{
    Charger();
    FCurseur = 0;
}

void TTextStreamReader::Rembobiner()
{
    FStream->SetPosition(0);
    FCharge = false;
    FTexte.clear();
    FBornes.clear();
    FReste.clear();
    FPremiere = 0;
    FCurseur = 0;
}
