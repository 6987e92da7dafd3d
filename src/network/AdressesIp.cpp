/*
 * Does arithmetic on IPv4 and IPv6 addresses kept as bytes in network order, so that plain byte
 * comparison is numeric order. The templates and byte routines take the length N, 4 or 16, and
 * thin wrappers per family supply it. Range sets are vectors that the add and remove wrappers keep
 * sorted and merged; the membership test relies on that order, and blocks pass to ranges through
 * the same adding code. Text parsers build their result in a local and copy it out on success, so
 * a refused text leaves the caller's address alone. Port checks go from text to number to class,
 * and the last functions ask the platform layer about this machine and its sockets.
 */
#include "network/AdressesIp.h"
#include "network/MessagesPortsTcp.h"
#include "core/Format.h"
#include "core/ResourceString.h"
#include "platform/ByteSocket.h"
#include "platform/InternetSockets.h"
#include "platform/Services.h"
#include <algorithm>
#include <cstring>

VW_RESOURCESTRING(SSuffixeHorsBornes, "Le suffixe /%0.d est hors bornes, sa valeur doit être comprise entre 0 et %1:d.");
VW_RESOURCESTRING(SMasqueNonContigu, "Le masque de sous-réseau n'est pas contigu.");
VW_RESOURCESTRING(SAdresseIpInvalide, "Adresse IP invalide.");
VW_RESOURCESTRING(SPlageIpVide, "Plage d'adresses IP vide.");
VW_RESOURCESTRING(SPortInvalide, "%s n'est pas un numéro de port valide.");
// Takes the number itself, where SPortInvalide quotes the text as it was typed.
VW_RESOURCESTRING(SNumeroPortInvalide, "%d n'est pas un numéro de port valide.");
// A warning rather than a refusal: VerifierNumeroPortTcp can return true with this text filled in.
VW_RESOURCESTRING(SPortReserve, "%d est un numéro de port TCP réservé. Il est possible que cela pose des problèmes de compatibilité avec d'autres applications.");
VW_RESOURCESTRING(SPortNonAutorise, "Le port %d n'est pas autorisé dans ce contexte");
VW_RESOURCESTRING(SServiceIntrouvable, "Impossible de trouver le service %s. Vérifier l'orthographe ou définir le service.");

namespace {

constexpr TypePlageIpv4 PlagesPrivees[] = {
    {{10, 0, 0, 0}, {10, 255, 255, 255}},
    {{172, 16, 0, 0}, {172, 31, 255, 255}},
    {{192, 168, 0, 0}, {192, 168, 255, 255}},
};
constexpr TypePlageIpv4 PlageBouclage = {{127, 0, 0, 0}, {127, 255, 255, 255}};

// Only ASCII digits count, unlike QChar::isDigit, which takes the digits of other scripts too. The
// callers subtract u'0' from the character and would get a wrong value from those.
bool EstChiffre(QChar C)
{
    return C >= u'0' && C <= u'9';
}

// Both families share one walk over N bytes.
template <typename TPlage>
void Ajouter(std::vector<TPlage>& APlages, const TPlage& APlage, int N)
{
    constexpr auto absorbe = [](const TPlage& A, const TPlage& B, int n) {
        if (ComparerAdressesIp(A.Fin.data(), B.Fin.data(), n) >= 0)
            return true;
        auto suivante = A.Fin;
        // A.Fin + 1 wraps only at the last address, which the test above already took.
        IncrementerIp(A.Fin.data(), suivante.data(), n);
        return ComparerAdressesIp(B.Debut.data(), suivante.data(), n) <= 0;
    };
    // the array is sorted by start: the first range whose start is not below the new one's, by halves
    size_t position = size_t(std::partition_point(APlages.begin(), APlages.end(), [&](const TPlage& P) {
                                 return ComparerAdressesIp(P.Debut.data(), APlage.Debut.data(), N) < 0;
                             }) - APlages.begin());
    // Inserted first and merged afterwards, so the neighbours to test are simply position - 1 and
    // position + 1. Only one range on the left can be concerned, as those before it were already
    // apart from it.
    APlages.insert(APlages.begin() + position, APlage);
    if (position > 0 && absorbe(APlages[position - 1], APlages[position], N)) {
        // The left range may already reach further than the new one, in which case its end must
        // stay: adding .3-.5 to .0-.9 changes nothing.
        if (ComparerAdressesIp(APlages[position - 1].Fin.data(), APlages[position].Fin.data(), N) < 0)
            APlages[position - 1].Fin = APlages[position].Fin;
        APlages.erase(APlages.begin() + position);
        // The merged range is now one place lower, and the loop below must go on from it.
        --position;
    }
    // A loop and not a single test, because a wide new range can cover or touch several of the
    // ranges that follow.
    while (position + 1 < APlages.size() && absorbe(APlages[position], APlages[position + 1], N)) {
        if (ComparerAdressesIp(APlages[position].Fin.data(), APlages[position + 1].Fin.data(), N) < 0)
            APlages[position].Fin = APlages[position + 1].Fin;
        APlages.erase(APlages.begin() + position + 1);
    }
}

// Walks the ranges in order and stops at the first one that starts after the removed range. Each
// range met is skipped, erased, shortened or split, which leaves the order intact and opens gaps
// without ever closing one, so no merging is needed. Expects APlage to start no later than it
// ends.
template <typename TPlage>
void Retirer(std::vector<TPlage>& APlages, const TPlage& APlage, int N)
{
    const uint8_t* d = APlage.Debut.data();
    const uint8_t* f = APlage.Fin.data();
    size_t i = 0;
    while (i < APlages.size() && ComparerAdressesIp(f, APlages[i].Debut.data(), N) >= 0) {
        TPlage& p = APlages[i];
        if (ComparerAdressesIp(d, p.Fin.data(), N) > 0) {
            ++i;
        } else if (ComparerAdressesIp(d, p.Debut.data(), N) <= 0 && ComparerAdressesIp(f, p.Fin.data(), N) >= 0) {
            // The index stays put, since the next range has just moved into this place.
            APlages.erase(APlages.begin() + i);
        } else if (ComparerAdressesIp(d, p.Debut.data(), N) <= 0) {
            // Only the front of this range is cut. The removed range ends inside it, so later
            // ranges cannot be touched.
            IncrementerIp(f, p.Debut.data(), N);   // f < Fin: no wrap
            break;
        } else if (ComparerAdressesIp(f, p.Fin.data(), N) < 0) {
            // The removed range lies strictly inside: taking .10-.20 out of .0-.50 leaves .0-.9
            // and .21-.50. The upper part is copied before the end of p is changed, and p is not
            // used after the insertion, which may move the elements and leave the reference
            // dangling.
            TPlage haute = p;
            IncrementerIp(f, haute.Debut.data(), N);
            DecrementerIp(d, p.Fin.data(), N);   // d > Debut: no wrap
            APlages.insert(APlages.begin() + i + 1, haute);
            i += 2;
        } else {
            // The removed range starts inside this one and reaches at least its end, so the tail
            // goes and the walk continues with the next range.
            DecrementerIp(d, p.Fin.data(), N);
            ++i;
        }
    }
}

bool Bit(const uint8_t* A, int APosition)   // from 0, most significant first
{
    // Position 9, for example, is in byte 1 and is brought down by a shift of 6.
    return (A[APosition / 8] >> (7 - APosition % 8)) & 1;
}

template <typename TBloc, typename TPlage>
std::vector<TBloc> EnBlocs(const TPlage& APlage, int N)
{
    std::vector<TBloc> blocs;
    auto d = APlage.Debut;
    const auto& f = APlage.Fin;
    for (;;) {
        // c becomes the number of leading bits that d and f share. A block with a shorter prefix
        // would go outside the range.
        int c = 0;
        while (c < 8 * N && Bit(d.data(), c) == Bit(f.data(), c))
            ++c;
        // All bits are equal, so one address is left and it makes a block of its own.
        if (c == 8 * N) {
            blocs.push_back(TBloc{{d, d}, 8 * N});
            return blocs;
        }
        // At the first differing bit the lower address must hold 0. A 1 here means that the range
        // starts after its end; it can only happen on the first turn, as d later stays at or below
        // f.
        if (Bit(d.data(), c))
            throw EConvertError(LoadResString(SPlageIpVide));
        // p comes down over the trailing zero bits of d, to the shortest prefix on which d is
        // aligned. It stops at c + 1, because beyond that the end of the block has to be compared
        // with f.
        int p = 8 * N;
        while (p > c + 1 && !Bit(d.data(), p - 1))
            --p;
        TBloc bloc;
        if (p > c + 1) {
            // This block keeps the differing bit at 0 while f has it at 1, so it ends below f and
            // at least one more turn follows.
            bloc.NombreBits = p;
        } else {
            // D is aligned on the differing bit: the whole block D/c, or its lower half.
            bloc.NombreBits = c;
            CalculerBloc(d.data(), bloc.Plage.Debut.data(), bloc.Plage.Fin.data(), N, c);
            // In the example above, d = .4 and f = .6 give c = 30. The /30 would end at .7, past
            // f, so the /31 ending at .5 is taken.
            if (bloc.Plage.Fin != f)
                bloc.NombreBits = c + 1;
        }
        CalculerBloc(d.data(), bloc.Plage.Debut.data(), bloc.Plage.Fin.data(), N, bloc.NombreBits);
        blocs.push_back(bloc);
        if (bloc.Plage.Fin == f)
            return blocs;
        // Cannot wrap, since the block ended below f.
        IncrementerIp(bloc.Plage.Fin.data(), d.data(), N);
    }
}

// The blocks of each range, one range after the other.
template <typename TPlage, typename TBloc>
std::vector<TBloc> PlagesEnBlocs(const std::vector<TPlage>& APlages, std::vector<TBloc> (*AEnBlocs)(const TPlage&))
{
    std::vector<TBloc> blocs;
    for (const TPlage& p : APlages) {
        const std::vector<TBloc> b = AEnBlocs(p);
        blocs.insert(blocs.end(), b.begin(), b.end());
    }
    return blocs;
}

} // namespace

int ComparerAdressesIp(const uint8_t* A, const uint8_t* B, int N)
{
    // memcmp compares unsigned bytes from the first one, which is numeric order for network order
    // bytes. Only the sign of its result is specified, hence the reduction to -1, 0 or 1.
    const int r = std::memcmp(A, B, size_t(N));
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

int ComparerIpv4(TypeIpv4Valeur A, TypeIpv4Valeur B)
{
    const TypeIpv4 a = ValeurEnIpv4(A), b = ValeurEnIpv4(B);
    return ComparerAdressesIp(a.data(), b.data(), 4);
}

int ComparerIpv6(const TypeIpv6& A, const TypeIpv6& B)
{
    return ComparerAdressesIp(A.data(), B.data(), 16);
}

int ComparerIpAPlage(const uint8_t* AIp, const uint8_t* ADebut, const uint8_t* AFin, int N)
{
    if (ComparerAdressesIp(AIp, ADebut, N) < 0)
        return -1;
    return ComparerAdressesIp(AIp, AFin, N) > 0 ? 1 : 0;
}

int ComparerIpv4APlage(const TypePlageIpv4& APlage, const TypeIpv4& AIp)
{
    return ComparerIpAPlage(AIp.data(), APlage.Debut.data(), APlage.Fin.data(), 4);
}

bool IncrementerIp(const uint8_t* ASource, uint8_t* ADest, int N)
{
    std::memmove(ADest, ASource, size_t(N));
    for (int i = N - 1; i >= 0; --i)
        if (++ADest[i] != 0)
            return true;
    return false;
}

bool DecrementerIp(const uint8_t* ASource, uint8_t* ADest, int N)
{
    std::memmove(ADest, ASource, size_t(N));
    for (int i = N - 1; i >= 0; --i)
        if (ADest[i]-- != 0)
            return true;
    return false;
}

void CalculerBloc(const uint8_t* AIp, uint8_t* ADebut, uint8_t* AFin, int N, int ABits)
{
    // Checked before anything is written, so the outputs are unchanged when this throws.
    if (ABits < 0 || ABits > 8 * N)
        throw EConvertError(Format(LoadResString(SSuffixeHorsBornes), ABits, 8 * N));
    // The address is copied first, so ADebut or AFin may be the same buffer as AIp. The size of
    // the copy limits N to 16.
    uint8_t ip[16];
    std::memcpy(ip, AIp, size_t(N));
    for (int i = 0; i < N; ++i) {
        const int gardes = std::clamp(ABits - 8 * i, 0, 8);
        const uint8_t masque = gardes == 0 ? 0 : uint8_t(0xFF << (8 - gardes));
        ADebut[i] = ip[i] & masque;
        AFin[i] = ip[i] | uint8_t(~masque);
    }
}

int NombreBitsMasque(const uint8_t* AMasque, int N)
{
    int bits = 0;
    while (bits < 8 * N && Bit(AMasque, bits))
        ++bits;
    for (int i = bits; i < 8 * N; ++i)
        if (Bit(AMasque, i))
            throw EMasqueNonContigu(LoadResString(SMasqueNonContigu));
    return bits;
}

int NombreBitsMasqueIpv4(TypeIpv4Valeur AMasque)
{
    const TypeIpv4 m = ValeurEnIpv4(AMasque);
    return NombreBitsMasque(m.data(), 4);
}

int NombreBitsMasqueIpv6(const TypeIpv6& AMasque)
{
    return NombreBitsMasque(AMasque.data(), 16);
}

bool EstDansPlagesIpv4(const TypeTableauPlagesIpv4& APlages, const TypeIpv4& AIp)
{
    for (const TypePlageIpv4& p : APlages) {
        const int r = ComparerIpv4APlage(p, AIp);
        if (r == 0)
            return true;
        // The address is before this range, and the later ones start higher still. This shortcut
        // holds only for a table sorted by start.
        if (r < 0)
            return false;
    }
    return false;
}

bool EstAdresseIpv4Privee(const TypeIpv4& AIp)
{
    return std::any_of(std::begin(PlagesPrivees), std::end(PlagesPrivees),
                       [&](const TypePlageIpv4& p) { return ComparerIpv4APlage(p, AIp) == 0; });
}

bool EstAdresseIpv4Bouclage(const TypeIpv4& AIp)
{
    return ComparerIpv4APlage(PlageBouclage, AIp) == 0;
}

TypeIpv4Valeur Ipv4EnValeur(const TypeIpv4& AIp)
{
    return TypeIpv4Valeur(AIp[0]) | TypeIpv4Valeur(AIp[1]) << 8 | TypeIpv4Valeur(AIp[2]) << 16
           | TypeIpv4Valeur(AIp[3]) << 24;
}

TypeIpv4 ValeurEnIpv4(TypeIpv4Valeur AValeur)
{
    return {uint8_t(AValeur), uint8_t(AValeur >> 8), uint8_t(AValeur >> 16), uint8_t(AValeur >> 24)};
}

QString AdresseIpv4EnChaine(TypeIpv4Valeur AValeur)
{
    // written digit by digit: address lists show tens of thousands of them
    const TypeIpv4 ip = ValeurEnIpv4(AValeur);
    // Fits the longest text, 255.255.255.255. No terminator is stored, as the length is handed to
    // QString.
    char16_t texte[15];
    int n = 0;
    for (int i = 0; i < 4; ++i) {
        if (i > 0) texte[n++] = u'.';
        const unsigned v = ip[size_t(i)];
        if (v >= 100) texte[n++] = char16_t(u'0' + v / 100);
        // The test is on the whole number and not on the digit, so that 105 keeps its middle zero.
        if (v >= 10) texte[n++] = char16_t(u'0' + v / 10 % 10);
        texte[n++] = char16_t(u'0' + v % 10);
    }
    return QString(reinterpret_cast<const QChar*>(texte), n);
}

// Leading zeros are accepted and read as decimal: "010" is 10.
bool TryChaineEnOctet(const QString& ATexte, uint8_t& AOctet)
{
    if (ATexte.isEmpty())
        return false;
    int valeur = 0;
    for (QChar c : ATexte) {
        if (!EstChiffre(c))
            return false;
        valeur = valeur * 10 + (c.unicode() - u'0');
        // Tested after each digit, so that a text of any length cannot overflow the int.
        if (valeur > 255)
            return false;
    }
    AOctet = uint8_t(valeur);
    return true;
}

bool TryChaineEnAdresseIpv4(const QString& ATexte, TypeIpv4& AIp)
{
    const QStringList parties = ATexte.split(u'.');
    // An empty part, as in "1.2..4", still counts among the four here and is refused by
    // TryChaineEnOctet.
    if (parties.size() != 4)
        return false;
    TypeIpv4 ip;
    for (int i = 0; i < 4; ++i)
        if (!TryChaineEnOctet(parties[i], ip[size_t(i)]))
            return false;
    AIp = ip;
    return true;
}

QString AdresseIpv6EnChaine(const TypeIpv6& AIp, int AForme)
{
    uint16_t groupes[8];
    for (int i = 0; i < 8; ++i)
        groupes[i] = uint16_t(AIp[size_t(2 * i)] << 8 | AIp[size_t(2 * i + 1)]);
    // Eight groups of four digits and seven colons.
    char16_t texte[39];
    int n = 0;
    const auto groupe = [&](int i) {
        static constexpr char16_t hexa[] = u"0123456789abcdef";
        // In form 0 writing starts at once and gives four digits. Otherwise it starts at the first
        // digit that is not zero, and the last digit is written in any case, so that a zero group
        // gives "0".
        bool ecrit = AForme == 0;
        for (int decalage = 12; decalage >= 0; decalage -= 4) {
            const int chiffre = (groupes[i] >> decalage) & 0xF;
            ecrit = ecrit || chiffre != 0 || decalage == 0;
            if (ecrit) texte[n++] = hexa[chiffre];
        }
    };
    int debutRun = -1, longueurRun = 0;
    if (AForme == 2) {
        for (int i = 0; i < 8;) {
            int j = i;
            while (j < 8 && groupes[j] == 0)
                ++j;
            // The strict comparison keeps the first of two equal runs: 2001:db8:0:0:1:0:0:1 is
            // written 2001:db8::1:0:0:1.
            if (j - i >= 2 && j - i > longueurRun) {
                debutRun = i;
                longueurRun = j - i;
            }
            // Jumps past a run of zeros already measured, or moves by one when the group is not
            // zero, without which the loop would not advance.
            i = j == i ? i + 1 : j;
        }
    }
    for (int i = 0; i < 8; ++i) {
        if (i == debutRun) {
            texte[n++] = u':';
            texte[n++] = u':';
            // One less than the run, because the for loop adds the last step itself.
            i += longueurRun - 1;
            continue;
        }
        // No separator at the start of the text, nor after "::", which already ends with a colon.
        if (n > 0 && texte[n - 1] != u':') texte[n++] = u':';
        groupe(i);
    }
    return QString(reinterpret_cast<const QChar*>(texte), n);
}

bool TryChaineEnAdresseIpv6(const QString& ATexte, TypeIpv6& AIp)
{
    const auto separer = [](const QString& APartie) {
        // Splitting an empty text would give one empty part rather than none, and "::1" would then
        // seem to have a group before the "::".
        return APartie.isEmpty() ? QStringList() : APartie.split(u':');
    };
    QStringList groupes;
    const qsizetype double_ = ATexte.indexOf(u"::");
    if (double_ >= 0) {
        const QStringList avant = separer(ATexte.left(double_));
        const QStringList apres = separer(ATexte.mid(double_ + 2));
        if (avant.size() > 6 || apres.size() > 6 - avant.size())
            return false;
        groupes = avant;
        // Fills the list up to eight groups: "::1" has none before and one after, so seven zeros
        // are added. From there on, both ways of writing are read by the same loop.
        for (qsizetype i = 0; i < 8 - avant.size() - apres.size(); ++i)
            groupes << QStringLiteral("0");
        groupes += apres;
    } else {
        groupes = ATexte.split(u':');
        if (groupes.size() != 8)
            return false;
    }
    TypeIpv6 ip;
    for (int i = 0; i < 8; ++i) {
        const QString& g = groupes[i];
        // An empty group comes from a stray colon or from a second "::". Four digits at most keep
        // the value within 16 bits.
        if (g.isEmpty() || g.size() > 4)
            return false;
        uint32_t valeur = 0;
        for (QChar c : g) {
            const int chiffre = EstChiffre(c) ? c.unicode() - u'0'
                                : (c >= u'a' && c <= u'f') ? c.unicode() - u'a' + 10
                                : (c >= u'A' && c <= u'F') ? c.unicode() - u'A' + 10
                                                            : -1;
            if (chiffre < 0)
                return false;
            valeur = valeur << 4 | uint32_t(chiffre);
        }
        ip[size_t(2 * i)] = uint8_t(valeur >> 8);
        ip[size_t(2 * i + 1)] = uint8_t(valeur);
    }
    AIp = ip;
    return true;
}

// The length alone decides the family. IPv6 addresses are written in the shortened form 2, and
// ATexte is left as it was when the length fits neither.
bool TryAdresseIpEnChaine(const QByteArray& AOctets, QString& ATexte)
{
    TypeIpv4 v4;
    TypeIpv6 v6;
    if (AOctets.isEmpty())
        ATexte.clear();
    else if (TryOctetsEnIpv4(AOctets, v4))
        ATexte = AdresseIpv4EnChaine(Ipv4EnValeur(v4));
    else if (TryOctetsEnIpv6(AOctets, v6))
        ATexte = AdresseIpv6EnChaine(v6, 2);
    else
        return false;
    return true;
}

QString AdresseIpEnChaine(const QByteArray& AOctets)
{
    QString texte;
    if (!TryAdresseIpEnChaine(AOctets, texte))
        throw EConvertError(LoadResString(SAdresseIpInvalide));
    return texte;
}

QString BlocIpv4EnChaine(const TypeBlocIpv4& ABloc)
{
    return AdresseIpv4EnChaine(Ipv4EnValeur(ABloc.Plage.Debut)) + u'/' + QString::number(ABloc.NombreBits);
}

QString BlocIpv6EnChaine(const TypeBlocIpv6& ABloc, int AForme)
{
    return AdresseIpv6EnChaine(ABloc.Plage.Debut, AForme) + u'/' + QString::number(ABloc.NombreBits);
}

QByteArray Ipv4EnOctets(TypeIpv4Valeur AValeur)
{
    const TypeIpv4 ip = ValeurEnIpv4(AValeur);
    return OctetsDe(ip.data(), 4);
}

QByteArray OctetsDe(const void* ATampon, int N)
{
    // This constructor copies the bytes, so the buffer need not outlive the result. N must not be
    // negative: Qt would then look for a terminating zero to find the length.
    return QByteArray(static_cast<const char*>(ATampon), N);
}

bool TryOctetsEnIpv4(const QByteArray& AOctets, TypeIpv4& AIp)
{
    if (AOctets.size() != 4)
        return false;
    std::memcpy(AIp.data(), AOctets.constData(), 4);
    return true;
}

bool TryOctetsEnIpv6(const QByteArray& AOctets, TypeIpv6& AIp)
{
    if (AOctets.size() != 16)
        return false;
    std::memcpy(AIp.data(), AOctets.constData(), 16);
    return true;
}

// The number given by each wrapper must match the array size of its range type, since the
// templates read that many bytes through raw pointers.
void AjouterPlageIpv4(TypeTableauPlagesIpv4& APlages, const TypePlageIpv4& APlage) { Ajouter(APlages, APlage, 4); }
void AjouterPlageIpv6(TypeTableauPlagesIpv6& APlages, const TypePlageIpv6& APlage) { Ajouter(APlages, APlage, 16); }
void RetirerPlageIpv4(TypeTableauPlagesIpv4& APlages, const TypePlageIpv4& APlage) { Retirer(APlages, APlage, 4); }
void RetirerPlageIpv6(TypeTableauPlagesIpv6& APlages, const TypePlageIpv6& APlage) { Retirer(APlages, APlage, 16); }

TypeBlocIpv4 CreerBlocIpv4(const TypeIpv4& AIp, int ABits)
{
    TypeBlocIpv4 bloc;
    CalculerBloc(AIp.data(), bloc.Plage.Debut.data(), bloc.Plage.Fin.data(), 4, ABits);
    bloc.NombreBits = ABits;
    return bloc;
}

TypeBlocIpv6 CreerBlocIpv6(const TypeIpv6& AIp, int ABits)
{
    TypeBlocIpv6 bloc;
    CalculerBloc(AIp.data(), bloc.Plage.Debut.data(), bloc.Plage.Fin.data(), 16, ABits);
    bloc.NombreBits = ABits;
    return bloc;
}

std::vector<TypeBlocIpv4> PlageIpv4EnBlocs(const TypePlageIpv4& APlage) { return EnBlocs<TypeBlocIpv4>(APlage, 4); }
std::vector<TypeBlocIpv6> PlageIpv6EnBlocs(const TypePlageIpv6& APlage) { return EnBlocs<TypeBlocIpv6>(APlage, 16); }

std::vector<TypeBlocIpv4> PlagesIpv4EnBlocs(const TypeTableauPlagesIpv4& APlages) { return PlagesEnBlocs(APlages, PlageIpv4EnBlocs); }
std::vector<TypeBlocIpv6> PlagesIpv6EnBlocs(const TypeTableauPlagesIpv6& APlages) { return PlagesEnBlocs(APlages, PlageIpv6EnBlocs); }

TypeBlocsIp PlagesIpEnBlocs(const TypePlagesIp& APlages)
{
    return {PlagesIpv4EnBlocs(APlages.PlagesIpv4), PlagesIpv6EnBlocs(APlages.PlagesIpv6)};
}

TypeTableauPlagesIpv4 BlocsIpv4EnPlages(const std::vector<TypeBlocIpv4>& ABlocs)
{
    TypeTableauPlagesIpv4 plages;
    for (const auto& b : ABlocs)
        AjouterPlageIpv4(plages, b.Plage);
    return plages;
}

TypeTableauPlagesIpv6 BlocsIpv6EnPlages(const std::vector<TypeBlocIpv6>& ABlocs)
{
    TypeTableauPlagesIpv6 plages;
    for (const auto& b : ABlocs)
        AjouterPlageIpv6(plages, b.Plage);
    return plages;
}

TypeClassePortTcp ClassePortTcp(uint16_t APort)
{
    if (APort == 0)
        return TypeClassePortTcp::CPT_Aucun;
    // The tests rise, so each needs only its upper bound: 1023 is reserved, 1024 registered, 49152
    // dynamic.
    if (APort <= 1023)
        return TypeClassePortTcp::CPT_Reserve;
    if (APort <= 49151)
        return TypeClassePortTcp::CPT_Enregistre;
    return TypeClassePortTcp::CPT_Dynamique;
}

// APort is 0 unless a port was found. An empty text and "0" both give CPT_Aucun, which is not an
// error at this level; the callers decide what to make of it.
TypeClassePortTcp TryChaineEnPortTcp(const QString& ATexte, uint16_t& APort)
{
    APort = 0;
    if (ATexte.isEmpty())
        return TypeClassePortTcp::CPT_Aucun;
    // A number is decimal digits with an optional sign; anything else names a service.
    const qsizetype premier = ATexte.startsWith(u'-') ? 1 : 0;
    // A lone "-" has no digit after the sign, so it is looked up as a service name.
    bool nombre = ATexte.size() > premier;
    qlonglong valeur = 0;
    for (qsizetype i = premier; nombre && i < ATexte.size(); ++i) {
        nombre = EstChiffre(ATexte[i]);
        // The cap prevents overflow on a long row of digits and stays well above 65535, so such a
        // number is still refused. After a character that is not a digit the value is meaningless,
        // but it is no longer used.
        valeur = std::min<qlonglong>(valeur * 10 + (ATexte[i].unicode() - u'0'), 1000000);
    }
    if (premier)
        valeur = -valeur;
    if (nombre) {
        if (valeur < 0 || valeur > 65535)
            return TypeClassePortTcp::CPT_NumeroInvalide;
        APort = uint16_t(valeur);
        return ClassePortTcp(APort);
    }
    const std::string nom = ATexte.toStdString();
    // A text with a zero character in it is not looked up. The second lookup runs only when the
    // first one fails.
    if (nom.find('\0') == std::string::npos
        && (LookupServicePort(nom, "tcp", APort) || LookupServicePort(nom, "6", APort)))
        return ClassePortTcp(APort);
    // Cleared again, whatever the failed lookups may have left in it.
    APort = 0;
    return TypeClassePortTcp::CPT_ServiceInconnu;
}

uint16_t ChaineEnPortTcp(const QString& ATexte)
{
    uint16_t port = 0;
    switch (TryChaineEnPortTcp(ATexte, port)) {
    case TypeClassePortTcp::CPT_Reserve:
    case TypeClassePortTcp::CPT_Enregistre:
    case TypeClassePortTcp::CPT_Dynamique:
        return port;
    // Takes in CPT_Aucun as well, so an empty text or "0" throws here although TryChaineEnPortTcp
    // accepts them.
    default:
        throw EConvertError(Format(LoadResString(SPortInvalide), ATexte));
    }
}

QString PortTcpEnChaine(uint16_t APort)
{
    // The counterpart of the empty text that TryChaineEnPortTcp reads as 0.
    return APort == 0 ? QString() : QString::number(APort);
}

// The result and the message are separate answers: a reserved port such as 80 returns true with a
// warning in AMessage, unless ASansAvertissement is set. The caller must look at both.
bool VerifierNumeroPortTcp(uint16_t APort, bool ASansAvertissement, const std::vector<uint16_t>& AInterdits,
                           QString& AMessage)
{
    AMessage.clear();
    switch (ClassePortTcp(APort)) {
    case TypeClassePortTcp::CPT_Aucun:
        AMessage = Format(LoadResString(SNumeroPortInvalide), int(APort));
        return false;
    case TypeClassePortTcp::CPT_Reserve:
        if (!ASansAvertissement)
            AMessage = Format(LoadResString(SPortReserve), int(APort));
        // A reserved port still has to pass the list of forbidden ones, whose message then
        // replaces the warning.
        break;
    default:
        break;
    }
    if (std::find(AInterdits.begin(), AInterdits.end(), APort) != AInterdits.end()) {
        AMessage = Format(LoadResString(SPortNonAutorise), int(APort));
        return false;
    }
    return true;
}

bool VerifierPortTcp(const QString& ATexte, bool ASansAvertissement, const std::vector<uint16_t>& AInterdits,
                     uint16_t& APort, QString& AMessage)
{
    AMessage.clear();
    switch (TryChaineEnPortTcp(ATexte, APort)) {
    case TypeClassePortTcp::CPT_ServiceInconnu:
        AMessage = Format(LoadResString(SServiceIntrouvable), ATexte);
        return false;
    case TypeClassePortTcp::CPT_NumeroInvalide:
        AMessage = Format(LoadResString(SPortInvalide), ATexte);
        return false;
    default:
        // Also reached for an empty text: APort is then 0, and the number check refuses it.
        return VerifierNumeroPortTcp(APort, ASansAvertissement, AInterdits, AMessage);
    }
}

void AdressesIpv4Locales(bool AEnTexte, QStringList& ATextes, std::vector<TypeIpv4Valeur>& AValeurs)
{
    // Both lists are emptied before anything can fail, so an early return leaves no old content.
    // Only the one chosen by AEnTexte is filled afterwards.
    ATextes.clear();
    AValeurs.clear();
    const std::string hote = MachineHostName();
    std::vector<SocketAddress> adresses;
    if (hote.empty() || hote.size() > 256
        || ResolveName(hote, {}, 0, AddressFamily::Ipv4, SocketTypeStream, 0, adresses) != 0)
        return;
    for (const SocketAddress& a : adresses) {
        const TypeIpv4Valeur valeur = AdresseWinsockIpv4(a);
        if (AEnTexte) ATextes << AdresseIpv4EnChaine(valeur);
        else AValeurs.push_back(valeur);
    }
}

QStringList AdressesIpv4LocalesEnTexte()
{
    QStringList textes;
    std::vector<TypeIpv4Valeur> valeurs;
    AdressesIpv4Locales(true, textes, valeurs);
    return textes;
}

QString AdressesIpv4LocalesEnChaine()
{
    return AdressesIpv4LocalesEnTexte().join(QStringLiteral(", "));
}

bool EstAdresseIpv4DeCetteMachine(const QString& ATexte, bool ADefautBouclage)
{
    TypeIpv4 ip;
    if (!TryChaineEnAdresseIpv4(ATexte, ip)) return false;
    // Settled before the interfaces are read, so the answer for a loop-back address depends on the
    // caller's choice alone.
    if (EstAdresseIpv4Bouclage(ip)) return ADefautBouclage;
    std::vector<std::array<uint8_t, 4>> interfaces;
    // When the interfaces cannot be read the answer is false, as for an address that is not found.
    return InterfaceIpv4Addresses(interfaces) && std::find(interfaces.begin(), interfaces.end(), ip) != interfaces.end();
}

bool SontAdressesIpv4DeCetteMachine(const QStringList& ATextes)
{
    // An empty list gives true, so a caller that needs at least one address must test for that
    // itself.
    return std::all_of(ATextes.begin(), ATextes.end(), [](const QString& t) { return EstAdresseIpv4DeCetteMachine(t, false); });
}

void LireTaillesTamponsSocket(int64_t ASocket, int32_t& AReception, int32_t& AEmission)
{
    // The platform call takes emission before reception, the reverse of this function's order.
    // Both are int32_t, so the compiler would not notice a swap.
    GetSocketBufferSizes(ASocket, AEmission, AReception);
}

void AffecterTaillesTamponsSocket(int64_t ASocket, int32_t AReception, int32_t AEmission)
{
    // Negative sizes become 0, which stands for leaving the size as it is. The order of the two
    // sizes is reversed here too.
    SetSocketBufferSizes(ASocket, std::max(AEmission, 0), std::max(AReception, 0));
}
