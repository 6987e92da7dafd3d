/*
 * Converts between two forms of a group's rights, a record of numbered Booleans and a stored
 * 32-byte set of members, and lists the rights shown for each category of user. One table pairs
 * Booleans with members, and masks and runs are derived from it at compile time. Reads go from the
 * group's bytes through 64-bit words, masked by what its kind allows, to the Booleans. Writes go
 * back as words and alter just the members that differ from what was read, so the rest of the
 * stored set survives. The manager keeps a looked-up service across writes while RetenirServices
 * holds it.
 */
#include "baseutilisateurs/DroitsFonctionnelsAdmin.h"

#include <QtEndian>
#include <cstring>
#include <utility>

#include <string_view>

namespace {

// Boolean number -> member, by runs where both grow together: first Boolean, first member, length.
struct TypePlage
{
    // First Boolean of the run. Numbers that no run covers, such as 122 and 123, have no member in
    // the stored set.
    int32_t Droit;
    int32_t Membre;
    // Both sides advance by one per step, so {20, 12, 9} pairs Booleans 20 to 28 with members 12
    // to 20.
    int32_t Longueur;
};
// Sorted by Boolean, though members jump back and forth: Boolean 4 is member 100, 5 is 102 and 6
// is 101. These pairs fix the meaning of stored bits, so changing one makes sets already stored
// read differently.
constexpr TypePlage Correspondance[] = {
    {0, 1, 1},     {1, 3, 3},     {4, 100, 1},   {5, 102, 1},   {6, 101, 1},   {7, 50, 4},    {11, 6, 6},
    {17, 192, 1},  {18, 182, 1},  {19, 181, 1},  {20, 12, 9},   {29, 190, 1},  {30, 21, 7},   {37, 33, 1},
    {38, 28, 1},   {39, 103, 1},  {40, 55, 1},   {41, 30, 3},   {44, 56, 4},   {48, 34, 2},   {50, 42, 1},
    {51, 67, 1},   {52, 60, 1},   {53, 68, 1},   {54, 61, 5},   {59, 36, 5},   {64, 191, 1},  {65, 66, 1},
    {66, 41, 1},   {67, 69, 1},   {68, 43, 4},   {72, 153, 1},  {73, 47, 1},   {74, 70, 1},   {75, 48, 2},
    {77, 71, 2},   {79, 85, 1},   {80, 151, 1},  {81, 73, 1},   {82, 152, 1},  {83, 74, 1},   {84, 154, 8},
    {92, 75, 5},   {97, 162, 3},  {100, 80, 1},  {101, 165, 2}, {103, 81, 1},  {104, 167, 4}, {108, 82, 1},
    {109, 171, 2}, {111, 220, 1}, {112, 173, 3}, {115, 104, 1}, {116, 83, 1},  {117, 176, 1}, {118, 179, 1},
    {119, 177, 2}, {121, 84, 1},  {124, 184, 6}, {130, 86, 2},
};

// Expands the runs into a direct lookup, the Boolean's number giving its member.
constexpr std::array<int16_t, TypeDroitsFonctionnelsAdmin::Nombre> TableMembres()
{
    std::array<int16_t, TypeDroitsFonctionnelsAdmin::Nombre> t{};
    // Member 0 is a valid place in the set, so "no member" needs a value of its own. A table left
    // at zero would tie the uncovered Booleans to member 0.
    for (auto& m : t) m = -1;
    // Evaluated at compile time for Membres, so a run that passes the last Boolean stops the build
    // instead of writing outside the array.
    for (const TypePlage& p : Correspondance)
        for (int32_t i = 0; i < p.Longueur; ++i) t[size_t(p.Droit + i)] = int16_t(p.Membre + i);
    return t;
}
constexpr auto Membres = TableMembres();

// No two Booleans share a member: a Boolean and its member change together, alone.
constexpr bool MembresDistincts()
{
    // Compares each pair once. The test for a negative member comes first because 122 and 123 both
    // hold -1 and must not count as a clash.
    for (size_t i = 0; i < Membres.size(); ++i)
        for (size_t j = i + 1; j < Membres.size(); ++j)
            if (Membres[i] >= 0 && Membres[i] == Membres[j]) return false;
    return true;
}
static_assert(MembresDistincts());
// The word arithmetic below rests on both facts: with Min at 0, member m is bit m with no offset,
// and 32 bytes fill exactly four 64-bit words, members 0 to 255.
static_assert(TypeEnsembleDroits::Min == 0 && TypeEnsembleDroits::TailleStockage == 32);

// The Booleans by runs of at most 8 whose members follow each other within one 64-bit word of
// the stored set read as little-endian words (member m: bit m mod 8 of byte m div 8, so bit m mod
// 64 of word m div 64): a run is read or written with one shift. The Booleans without a member
// form runs over a fifth word, always clear.
struct TypeSuite
{
    // First Boolean of the run, kept in one byte, so Boolean numbers must stay below 256.
    uint8_t Droit;
    // 0 to 3 for the stored words, 4 for Booleans without a member.
    uint8_t Mot;
    // Place of the run's first member in its word, 0 to 63.
    uint8_t Decalage;
    // 1 to 8, so that a run fits in the single byte that Etalement expands and that the encoding
    // product gathers.
    uint8_t Longueur;
};

// Cuts the Booleans into runs in ascending order, without gap or overlap. Decoding depends on
// both: every Boolean gets written, and each run repairs what the one before it wrote too far. It
// is walked twice at compile time, once to count the runs and once to store them.
template <typename F>
constexpr void ParcourirSuites(F&& AVisiter)
{
    constexpr int32_t n = TypeDroitsFonctionnelsAdmin::Nombre;
    for (int32_t i = 0; i < n;) {
        const int32_t m = Membres[size_t(i)];
        // The run grows while the next Boolean is of the same sort: also without a member, or
        // holding the next member in the same word. Booleans 54 to 58 hold members 61 to 65, so
        // they split after 63 into runs of 3 and 2. Booleans 20 to 28 follow on for nine members
        // and split into 8 and 1.
        int32_t l = 1;
        while (i + l < n && l < 8 && (m < 0 ? Membres[size_t(i + l)] < 0 : Membres[size_t(i + l)] == m + l && (m & 63) + l < 64)) ++l;
        // Dividing by 64 gives the word and the remainder gives the shift: member 182 is word 2,
        // shift 54, and member 220 is word 3, shift 28.
        AVisiter(TypeSuite{uint8_t(i), uint8_t(m < 0 ? 4 : m >> 6), uint8_t(m < 0 ? 0 : m & 63), uint8_t(l)});
        i += l;
    }
}

// The count has to be a constant of its own, since it sizes the array that TableSuites returns.
constexpr size_t NombreSuites()
{
    size_t n = 0;
    ParcourirSuites([&n](TypeSuite) { ++n; });
    return n;
}

constexpr std::array<TypeSuite, NombreSuites()> TableSuites()
{
    std::array<TypeSuite, NombreSuites()> t{};
    size_t k = 0;
    // The same walk as the count, so k ends exactly at the array's size.
    ParcourirSuites([&](TypeSuite s) { t[k++] = s; });
    return t;
}
constexpr auto Suites = TableSuites();

// A byte's eight bits as eight bytes 0 or 1, bit j in byte j.
constexpr std::array<std::array<uint8_t, 8>, 256> TableEtalement()
{
    // For v = 5 the row is 1, 0, 1, 0, 0, 0, 0, 0. A lookup thus replaces eight bit tests, at the
    // cost of a 2 KB table.
    std::array<std::array<uint8_t, 8>, 256> t{};
    for (size_t v = 0; v < 256; ++v)
        for (size_t j = 0; j < 8; ++j) t[v][j] = uint8_t((v >> j) & 1);
    return t;
}
constexpr auto Etalement = TableEtalement();

// The stored set as four words and the clear fifth the Booleans without a member read.
using TypeMots = std::array<uint64_t, 5>;

// Reads 32 bytes from the pointer given. The conversion from little-endian keeps member m at bit m
// mod 64 whatever the host's byte order.
TypeMots EnMots(const uint8_t* AOctets)
{
    // The zeroing matters for the fifth word: the loop fills four, and Booleans without a member
    // decode to false because that word is 0.
    TypeMots m{};
    for (size_t k = 0; k < 4; ++k) m[k] = qFromLittleEndian<uint64_t>(AOctets + 8 * k);
    return m;
}

// Writes 32 bytes and leaves the fifth word out, so a true Boolean that has no member is dropped
// here.
void DeMots(const TypeMots& AMots, uint8_t* AOctets)
{
    for (size_t k = 0; k < 4; ++k) qToLittleEndian<uint64_t>(AMots[k], AOctets + 8 * k);
}

// The Booleans with room after them for the runs' 8-byte reads and writes (bool is one byte, 0 or 1).
using TypeDroitsEtales = std::array<uint8_t, TypeDroitsFonctionnelsAdmin::Nombre + 8>;
// Allows the record to be copied as raw bytes: it holds its Booleans and nothing else, one byte
// each. Another field in that type would break the build here.
static_assert(sizeof(bool) == 1 && sizeof(TypeDroitsFonctionnelsAdmin) == TypeDroitsFonctionnelsAdmin::Nombre);

// Unrolled over the table: each run's word, shift and place are constants.
template <size_t... K>
void DecoderSuites(const TypeMots& AMots, uint8_t* ADroits, std::index_sequence<K...>)
{
    // each run writes 8 bytes; the next runs write theirs over the rest
    (std::memcpy(ADroits + Suites[K].Droit, Etalement[uint8_t(AMots[Suites[K].Mot] >> Suites[K].Decalage)].data(), 8), ...);
}

// Gathers the Booleans of each run into bits and adds them to the run's word. The words are
// combined with OR, so the caller must pass them zeroed.
template <size_t... K>
void EncoderSuites(const uint8_t* ADroits, TypeMots& AMots, std::index_sequence<K...>)
{
    const auto suite = [&](const TypeSuite& S) {
        uint64_t x;
        // Always loads 8 bytes, even for a run of one. The bytes after the run belong to the next
        // Booleans or to the padding, and the length mask below discards them. The product cannot
        // carry between bits, since no two partial products land on the same position.
        std::memcpy(&x, ADroits + S.Droit, 8);
        // each byte's low bit to bit j of the top byte (the bytes are 0 or 1)
        const uint64_t bits = ((x * 0x0102040810204080ull) >> 56) & ((1u << S.Longueur) - 1);
        // With Booleans 1 and 3 true and 2 false, the run at member 3 gathers 1, 0, 1 as 5, and
        // shifting by 3 gives 0x28, members 3 and 5.
        AMots[S.Mot] |= bits << S.Decalage;
    };
    (suite(Suites[K]), ...);
}

// Goes through a padded buffer because the last run also writes 8 bytes, which could pass the end
// of the record.
void Decoder(const TypeMots& AMots, TypeDroitsFonctionnelsAdmin& ADroits)
{
    // Left uninitialised on purpose-free ground: the runs cover every Boolean, so each byte copied
    // out below has been written first.
    TypeDroitsEtales d;
    DecoderSuites(AMots, d.data(), std::make_index_sequence<Suites.size()>());
    std::memcpy(ADroits.Droits.data(), d.data(), ADroits.Droits.size());
}

// The members of the Booleans that are true.
TypeMots Encoder(const TypeDroitsFonctionnelsAdmin& ADroits)
{
    // Zeroed, unlike the decoding buffer, because the last runs read into the padding before
    // anything has written there.
    TypeDroitsEtales d{};
    std::memcpy(d.data(), ADroits.Droits.data(), ADroits.Droits.size());
    TypeMots m{};
    EncoderSuites(d.data(), m, std::make_index_sequence<Suites.size()>());
    return m;
}

// The members some Boolean stands for.
constexpr TypeMots TableMotsDesDroits()
{
    // A mask with one bit per member that has a Boolean. Member 2, for example, has none, so its
    // bit stays 0 and the reads and writes below leave that member out.
    TypeMots t{};
    for (int16_t m : Membres)
        if (m >= 0) t[size_t(m >> 6)] |= uint64_t(1) << (m & 63);
    return t;
}
constexpr TypeMots MotsDesDroitsTable = TableMotsDesDroits();
constexpr const TypeMots& MotsDesDroits() { return MotsDesDroitsTable; }

// The stored set's words, read as OctetsEnDroits reads the bytes.
TypeMots MotsStockes(const QByteArray& AOctets)
{
    // Goes through the set type so that the layout of the stored bytes is known to OctetsEnDroits
    // alone.
    TypeEnsembleDroits e;
    OctetsEnDroits(AOctets, e);
    return EnMots(e.Octets());
}

// Builds a set from ranges whose two ends are both included: {220, 220} adds the single member
// 220.
TypeEnsembleDroits Plages(std::initializer_list<std::pair<int32_t, int32_t>> APlages)
{
    TypeEnsembleDroits e;
    for (const auto& [debut, fin] : APlages)
        for (int32_t m = debut; m <= fin; ++m) e.Inclure(m);
    return e;
}

} // namespace

// A number outside the table gives -1, the same answer as a Boolean without a member, so callers
// have one case to test.
int32_t MembreDuDroit(int32_t ANumero)
{
    return ANumero >= 0 && ANumero < TypeDroitsFonctionnelsAdmin::Nombre ? Membres[size_t(ANumero)] : -1;
}

// Built on the first call and kept for the life of the program, so the reference stays valid.
// Members 100 to 104 are left out; they belong to Booleans 4, 5, 6, 39 and 115, whose rows appear
// only in the consultation catalogue.
const TypeEnsembleDroits& DroitsParDefautAdministrateur()
{
    static const TypeEnsembleDroits e = Plages({{1, 87}, {150, 192}});
    return e;
}

// The default plus member 220, which is Boolean 111, changing users' passwords. An administrators'
// group may hold that right but does not start with it.
const TypeEnsembleDroits& DroitsMaximumAdministrateur()
{
    static const TypeEnsembleDroits e = Plages({{1, 87}, {150, 192}, {220, 220}});
    return e;
}

// Stays inside DroitsMaximumModification. The holes are rights a group can be given later: 34 and
// 35, for instance, are Booleans 48 and 49, sending SMS and generating HTML pages.
const TypeEnsembleDroits& DroitsParDefautModification()
{
    static const TypeEnsembleDroits e = Plages({{1, 33}, {38, 40}, {42, 65}, {67, 71}, {73, 73}, {75, 87}, {150, 153},
                                                {155, 161}, {164, 172}, {175, 178}, {180, 180}, {183, 183}, {190, 192}});
    return e;
}

// Also a subset of its maximum. Members 56 and 57, printing and PDF files, are allowed to this
// kind but absent at the start.
const TypeEnsembleDroits& DroitsParDefautConsultation()
{
    static const TypeEnsembleDroits e = Plages({{50, 55}, {62, 65}, {67, 71}, {75, 87}, {100, 104}, {185, 185}});
    return e;
}

// Not a subset of the administrators' maximum: 100 to 104 are found here only. A group whose kind
// changes can therefore lose sight of some stored members and regain others.
const TypeEnsembleDroits& DroitsMaximumConsultation()
{
    static const TypeEnsembleDroits e = Plages({{50, 58}, {60, 87}, {100, 104}, {185, 185}});
    return e;
}

// Shares the administrators' default set, so a change to that default also moves this limit. The
// difference from the administrators' maximum is member 220.
const TypeEnsembleDroits& DroitsMaximumModification()
{
    return DroitsParDefautAdministrateur();
}

// Takes the kind as a raw byte, and a value that is neither administration nor modification is
// treated as consultation.
const TypeEnsembleDroits& DroitsFonctionnelsAdminMaximum(uint8_t AAutorisation)
{
    switch (AAutorisation) {
    case uint8_t(TypeGenreAutorisation::GA_Admin): return DroitsMaximumAdministrateur();
    case uint8_t(TypeGenreAutorisation::GA_Modif): return DroitsMaximumModification();
    default: return DroitsMaximumConsultation();
    }
}

// Carries the changes between two records over to a stored set. Members without a Boolean, and
// those whose Boolean did not change, stay as stored. With 13 and 200 stored and Boolean 21 going
// from true to false, member 13 goes and 200, which no Boolean covers, remains.
TypeEnsembleDroits AppliquerDroitsFonctionnels(const TypeEnsembleDroits& AStocke, const TypeDroitsFonctionnelsAdmin& AAvant,
                                               const TypeDroitsFonctionnelsAdmin& AApres)
{
    TypeEnsembleDroits r = AStocke;
    for (int32_t i = 0; i < TypeDroitsFonctionnelsAdmin::Nombre; ++i) {
        const int32_t m = Membres[size_t(i)];
        // Equality is tested between the two records, not against the set, so a stored member that
        // disagrees with an unchanged Boolean is not corrected.
        if (m < 0 || AAvant[i] == AApres[i]) continue;
        if (AApres[i]) r.Inclure(m);
        else r.Exclure(m);
    }
    return r;
}

namespace {

// What a group of that kind reads of its stored words: its kind's maximum, where a Boolean stands.
const TypeMots& MotsLisibles(uint8_t AAutorisation)
{
    // Computed once, on first use, since every read and write of a group needs one of the three
    // masks.
    static const std::array<TypeMots, 3> mots = [] {
        std::array<TypeMots, 3> r{};
        // The order here fixes the indexes used by the switch below: administration 0,
        // modification 1, consultation 2.
        const uint8_t genres[] = {uint8_t(TypeGenreAutorisation::GA_Admin), uint8_t(TypeGenreAutorisation::GA_Modif),
                                  uint8_t(TypeGenreAutorisation::GA_Consult)};
        for (size_t i = 0; i < 3; ++i) {
            r[i] = EnMots(DroitsFonctionnelsAdminMaximum(genres[i]).Octets());
            // The maximum ranges also span members that no Boolean covers, such as 2 in 1 to 87.
            // Removing them makes a group's set and its record of Booleans say the same thing.
            for (size_t k = 0; k < 4; ++k) r[i][k] &= MotsDesDroits()[k];
        }
        return r;
    }();
    // Falls back to consultation like DroitsFonctionnelsAdminMaximum; the two must agree on
    // unknown kinds.
    switch (AAutorisation) {
    case uint8_t(TypeGenreAutorisation::GA_Admin): return mots[0];
    case uint8_t(TypeGenreAutorisation::GA_Modif): return mots[1];
    default: return mots[2];
    }
}

} // namespace

// Returns a copy, so the caller can adjust a new group's rights without touching the shared
// defaults.
TypeEnsembleDroits DroitsFonctionnelsAdminParDefaut(uint8_t AAutorisation)
{
    switch (AAutorisation) {
    case uint8_t(TypeGenreAutorisation::GA_Admin): return DroitsParDefautAdministrateur();
    case uint8_t(TypeGenreAutorisation::GA_Modif): return DroitsParDefautModification();
    default: return DroitsParDefautConsultation();
    }
}

// The result holds only members that have a Boolean. Storing it directly over a group's set would
// erase the others, which is why group writes go through EcrireMotsGroupe.
TypeEnsembleDroits DroitsFonctionnelsEnEnsemble(const TypeDroitsFonctionnelsAdmin& ADroits)
{
    TypeEnsembleDroits e;
    DeMots(Encoder(ADroits), e.Octets());
    return e;
}

// The reverse of DroitsFonctionnelsEnEnsemble for members that have a Boolean; the others are
// ignored. No limit by kind is applied here, so the caller has to mask the set first if one is
// wanted.
TypeDroitsFonctionnelsAdmin EnsembleEnDroitsFonctionnels(const TypeEnsembleDroits& AEnsemble)
{
    // read once per profile and per click, and again after each write: one shift a run, no branch
    TypeDroitsFonctionnelsAdmin r;
    Decoder(EnMots(AEnsemble.Octets()), r);
    return r;
}


// ---- catalogue

namespace {

// The rows of each section, named after their enumeration; the captions are the resource texts.
constexpr TypeLigneDroitAdmin TypeUA_GTr[] = {
    {{"TUAGT_Acces_Planning", "Accéder aux plannings"}, 55, -1},
    {{"TUAGT_Acces_EtatsRecap", "Accéder aux états récapitulatifs"}, 56, -1},
    {{"TUAGT_Acces_Enseignements", "Accéder aux enseignements"}, 100, -1},
    {{"TUAGT_Acces_Notation", "Accéder à la notation"}, 67, -1},
    {{"TUAGT_Acces_Competences", "Accéder aux compétences"}, 79, -1},
    {{"TUAGT_Acces_Absences", "Accéder à l'assiduité"}, 54, -1},
    {{"TUAGT_Acces_Stages", "Accéder aux stages et alternances (En entreprise)"}, 58, -1},
    {{"TUAGT_Acces_CourrierSMS", "Accéder à la communication"}, 57, -1},
};
// In these rows the first number is the Boolean, -1 for a title, and the second is another Boolean
// governed by the same row, or -1. The row for Boolean 111 is found in this table alone, in step
// with member 220 being reserved to administrators' groups.
constexpr TypeLigneDroitAdmin TypeUA_Admin_Adm[] = {
    {{"TUAAAdm_UE", "Activer le mode Usage Exclusif"}, 0, -1},
    {{"TUAAAdm_UE_§_PA", "Lancer le placement automatique"}, 36, -1},
    {{"TUAAAdm_UE_§_RC", "Répartir les cours dans les salles"}, 37, -1},
    {{"TUAAAdm_SW", "Utiliser le Service web"}, 38, -1},
    {{"TUAAAdm_Cloture", "Gérer la clôture de période"}, 97, -1},
    {{"TUAAAdm_Mdp", "Modifier les mots de passe des utilisateurs"}, 111, -1},
    {{"TUAAAdm_ConsultAutreBase", "Autoriser la consultation d'une base enregistrée sur le poste"}, 118, -1},
};
// The administration rows without Boolean 111, whose member lies outside the maximum of this kind.
constexpr TypeLigneDroitAdmin TypeUA_Modif_Adm[] = {
    {{"TUAMAdm_UE", "Activer le mode Usage Exclusif"}, 0, -1},
    {{"TUAMAdm_UE_§_PA", "Lancer le placement automatique"}, 36, -1},
    {{"TUAMAdm_UE_§_RC", "Répartir les cours dans les salles"}, 37, -1},
    {{"TUAMAdm_SW", "Utiliser le Service web"}, 38, -1},
    {{"TUAMAdm_Cloture", "Gérer la clôture de période"}, 97, -1},
    {{"TUAMAdm_ConsultAutreBase", "Autoriser la consultation d'une base enregistrée sur le poste"}, 118, -1},
};
constexpr TypeLigneDroitAdmin TypeUA_Modif_Imp[] = {
    {{"TUAMImp_Copie", "Faire une copie de la base"}, 50, -1},
    {{"TUAMImp_Import", "Importer des données"}, 82, -1},
    {{"TUAMImp_Export", "Exporter des données"}, 81, -1},
    {{"TUAMImp_ICAL", "Exporter les emplois du temps au format iCal"}, 46, -1},
};
constexpr TypeLigneDroitAdmin TypeUA_Modif_Mat[] = {
    {{"TUAMMat_Mat_Creer", "Créer des matières"}, 11, -1},
    {{"TUAMMat_Mat_Modif", "Modifier des matières"}, 13, -1},
    {{"TUAMMat_Mat_Suppr", "Supprimer des matières"}, 12, -1},
};
// Has a row for Boolean 17, resetting teachers' passwords, that the administrators' table lacks.
constexpr TypeLigneDroitAdmin TypeUA_Modif_Ens[] = {
    {{"TUAMEns__Ens_Enseignant", "Enseignants"}, -1, -1},
    {{"TUAMEns_Ens_Creer", "Créer des enseignants"}, 14, -1},
    {{"TUAMEns_Ens_Modif", "Modifier des enseignants"}, 16, -1},
    {{"TUAMEns_Ens_Suppr", "Supprimer des enseignants"}, 15, -1},
    {{"TUAMEns_Ens_Raz_mdp", "Réinitialiser les mots de passe des enseignants"}, 17, -1},
    {{"TUAMEns_Ens_ApportDepassable", "Autoriser le dépassement de l'apport d'un professeur"}, 18, -1},
    {{"TUAMEns__Ens_Personnel", "Personnels"}, -1, -1},
    {{"TUAMEns_Ens_VoirGererPersonnel", "Afficher l'onglet Personnels"}, 19, -1},
};
// No row for Boolean 17, yet its member 192 is in the administrators' default: a group can hold
// the right without this catalogue showing it.
constexpr TypeLigneDroitAdmin TypeUA_Admin_Ens[] = {
    {{"TUAAEns__Ens_Enseignant", "Enseignants"}, -1, -1},
    {{"TUAAEns_Ens_Creer", "Créer des enseignants"}, 14, -1},
    {{"TUAAEns_Ens_Modif", "Modifier des enseignants"}, 16, -1},
    {{"TUAAEns_Ens_Suppr", "Supprimer des enseignants"}, 15, -1},
    {{"TUAAEns_Ens_ApportDepassable", "Autoriser le dépassement de l'apport d'un professeur"}, 18, -1},
    {{"TUAAEns__Ens_Personnel", "Personnels"}, -1, -1},
    {{"TUAAEns_Ens_VoirGererPersonnel", "Afficher l'onglet Personnels"}, 19, -1},
};
// Used for administrators as well as for modification, despite its prefix; an edit here reaches
// both categories.
constexpr TypeLigneDroitAdmin TypeUA_Modif_Prm[] = {
    {{"TUAMPrm__Prm", "Promotions"}, -1, -1},
    {{"TUAMPrm_Prm_Creer", "Créer des promotions"}, 20, -1},
    {{"TUAMPrm_Prm_Modif", "Modifier des promotions"}, 22, -1},
    {{"TUAMPrm_Prm_Modif_§_Affect", "Modifier les affectations"}, 106, -1},
    {{"TUAMPrm_Prm_Suppr", "Supprimer des promotions"}, 21, -1},
    {{"TUAMPrm__TDs", "TD / options"}, -1, -1},
    {{"TUAMPrm_TDs_Creer", "Créer des TD et options"}, 23, -1},
    {{"TUAMPrm_TDs_Modif", "Modifier des TD et options"}, 25, -1},
    {{"TUAMPrm_TDs_Modif_§_Affect", "Modifier les affectations"}, 107, -1},
    {{"TUAMPrm_TDs_Suppr", "Supprimer des TD et options"}, 24, -1},
    {{"TUAMPrm__Rgp", "Regroupements"}, -1, -1},
    {{"TUAMPrm_Rgp_Creer", "Créer des regroupements"}, 89, -1},
    {{"TUAMPrm_Rgp_Modif", "Modifier des regroupements"}, 91, -1},
    {{"TUAMPrm_Rgp_Suppr", "Supprimer des regroupements"}, 90, -1},
};
// Booleans 29 and 64, the password resets for students and parents, have rows here and not in the
// administrators' table.
constexpr TypeLigneDroitAdmin TypeUA_Modif_Etu[] = {
    {{"TUAMEtu__Etu", "Étudiants"}, -1, -1},
    {{"TUAMEtu_Etu_Creer", "Créer des étudiants"}, 26, -1},
    {{"TUAMEtu_Etu_Modif", "Modifier des étudiants"}, 28, -1},
    {{"TUAMEtu_Etu_Suppr", "Supprimer des étudiants"}, 27, -1},
    {{"TUAMEtu_Etu_Raz_mdp", "Réinitialiser les mots de passe des étudiants"}, 29, -1},
    {{"TUAMEtu__Org", "Organismes et financements"}, -1, -1},
    {{"TUAMEtu_Fin_Consulter", "Consulter les organismes et les financements"}, 103, -1},
    {{"TUAMEtu_Fin_Editer", "Saisir les organismes et financements"}, 104, -1},
    {{"TUAMEtu__Par", "Parents"}, -1, -1},
    {{"TUAMEtu_Par_Creer", "Créer des parents"}, 61, -1},
    {{"TUAMEtu_Par_Modif", "Modifier des parents"}, 63, -1},
    {{"TUAMEtu_Par_Suppr", "Supprimer des parents"}, 62, -1},
    {{"TUAMEtu_Par_Raz_mdp", "Réinitialiser les mots de passe des parents"}, 64, -1},
};
// As with the teachers' table, the resets left out here, members 190 and 191, are still part of
// the administrators' default.
constexpr TypeLigneDroitAdmin TypeUA_Admin_Etu[] = {
    {{"TUAAEtu__Etu", "Étudiants"}, -1, -1},
    {{"TUAAEtu_Etu_Creer", "Créer des étudiants"}, 26, -1},
    {{"TUAAEtu_Etu_Modif", "Modifier des étudiants"}, 28, -1},
    {{"TUAAEtu_Etu_Suppr", "Supprimer des étudiants"}, 27, -1},
    {{"TUAAEtu__Org", "Organismes et financements"}, -1, -1},
    {{"TUAAEtu_Fin_Consulter", "Consulter les organismes et les financements"}, 103, -1},
    {{"TUAAEtu_Fin_Editer", "Saisir les organismes et financements"}, 104, -1},
    {{"TUAAEtu__Par", "Parents"}, -1, -1},
    {{"TUAAEtu_Par_Creer", "Créer des parents"}, 61, -1},
    {{"TUAAEtu_Par_Modif", "Modifier des parents"}, 63, -1},
    {{"TUAAEtu_Par_Suppr", "Supprimer des parents"}, 62, -1},
};
// Booleans 1, 2, 3, 59 and 60 appear again in the table for courses. They are the same rights
// under two sections, so a change made through one row must show in the other.
constexpr TypeLigneDroitAdmin TypeUA_Modif_Sal[] = {
    {{"TUAMSal__Sal", "Salles"}, -1, -1},
    {{"TUAMSal_Sal_Creer", "Créer des salles"}, 30, -1},
    {{"TUAMSal_Sal_Modif", "Modifier des salles"}, 32, -1},
    {{"TUAMSal_Sal_Suppr", "Supprimer des salles"}, 31, -1},
    {{"TUAMSal__Salle", "Gérer les salles dans les cours"}, -1, -1},
    {{"TUAMSal_Sal_Gerer", "Gérer les salles pour les cours dont l'accès est limité"}, 3, -1},
    {{"TUAMSal_Sal_Reche", "Rechercher des salles pour les cours existants"}, 2, -1},
    {{"TUAMSal_Sal_Reser", "Réserver des salles en créant des cours"}, 1, -1},
    {{"TUAMSal_Sal_Deman", "Faire des demandes de réservation pour les salles auxquelles ils n'ont pas accès"}, 59, -1},
    {{"TUAMSal_Sal_Deman_§_Occup", "Même si les salles sont occupées"}, 60, -1},
};
// The room rows repeat the Booleans of the rooms table under other names; the row's name tells
// them apart, not its Boolean.
constexpr TypeLigneDroitAdmin TypeUA_Modif_Crs[] = {
    {{"TUAMCou__Cours", "Gérer les cours"}, -1, -1},
    {{"TUAMCou_Cours_Creer", "Créer des cours"}, 33, -1},
    {{"TUAMCou_Cours_Modif", "Modifier des cours (sauf les salles)"}, 35, -1},
    {{"TUAMCou_Cours_Modif_§_Verro", "Modifier la place et la période des cours verrouillés"}, 85, -1},
    {{"TUAMCou_Cours_Annul", "Annuler des cours"}, 86, -1},
    {{"TUAMCou_Cours_Suppr", "Supprimer des cours"}, 34, -1},
    {{"TUAMCou__Salle", "Gérer les salles dans les cours"}, -1, -1},
    {{"TUAMCou_Salle_Gerer", "Gérer les salles pour les cours dont l'accès est limité"}, 3, -1},
    {{"TUAMCou_Salle_Reche", "Rechercher des salles pour les cours existants"}, 2, -1},
    {{"TUAMCou_Salle_Reser", "Réserver des salles en créant des cours"}, 1, -1},
    {{"TUAMCou_Salle_Deman", "Faire des demandes de réservation pour les salles auxquelles ils n'ont pas accès"}, 59, -1},
    {{"TUAMCou_Salle_Deman_§_Occup", "Même si les salles sont occupées"}, 60, -1},
    {{"TUAMCou__ServicesEns", "Gerer les services d'enseignement"}, -1, -1},
    {{"TUAMCou_ServicesEns_Gerer", "Personnaliser les services d'enseignement"}, 114, -1},
};
constexpr TypeLigneDroitAdmin TypeUA_Modif_Don[] = {
    {{"TUAMDon__Cursus", "Cursus et modules"}, -1, -1},
    {{"TUAMDon_Cursus_Creer", "Créer des cursus et modules"}, 41, -1},
    {{"TUAMDon_Cursus_Modif", "Modifier des cursus et modules"}, 43, -1},
    {{"TUAMDon_Cursus_Suppr", "Supprimer des cursus et modules"}, 42, -1},
    {{"TUAMDon__Calend", "Calendriers"}, -1, -1},
    {{"TUAMDon_Calend_Creer", "Créer des calendriers"}, 51, -1},
    {{"TUAMDon_Calend_Modif", "Modifier des calendriers"}, 52, -1},
    {{"TUAMDon_Calend_Suppr", "Supprimer des calendriers"}, 53, -1},
    {{"TUAMDon__Famille", "Familles"}, -1, -1},
    {{"TUAMDon_Famille_Gerer", "Gérer les familles (créer, modifier et supprimer)"}, 101, -1},
    {{"TUAMDon_Famille_Affecter", "Affecter les données dans les rubriques"}, 102, -1},
    {{"TUAMDon__ModeleCours", "Modèles de cours"}, -1, -1},
    {{"TUAMDon_ModeleCours_Gerer", "Gérer les modèles de cours (créer, modifier et supprimer)"}, 105, -1},
    {{"TUAMDon__TypologieCours", "Types de cours"}, -1, -1},
    {{"TUAMDon_EditerTypologieCours", "Gérer les types de cours (créer, modifier et supprimer)"}, 99, -1},
    {{"TUAMDon__EvaluationsParLesEtudiants", "Évaluations par les étudiants"}, -1, -1},
    {{"TUAMDon_EvalEtu_Creation", "Créer les évaluations"}, 119, -1},
    {{"TUAMDon_EvalEtu_Affectation", "Affecter des évaluations aux intervenants"}, 120, -1},
    {{"TUAMDon_EvalEtu_ConsulterResultats", "Consulter les résultats des évaluations"}, 121, -1},
};
// The two hourly cost rows carry a pair each, 65 with 66 and 83 with 84, because their caption
// covers both consulting and assigning.
constexpr TypeLigneDroitAdmin TypeUA_Modif_Hor[] = {
    {{"TUAMHor__DH", "Décomptes et volumes horaires"}, -1, -1},
    {{"TUAMHor_DH_Mat", "Consulter les décomptes horaires des matières"}, 7, -1},
    {{"TUAMHor_DH_Ens", "Consulter les décomptes et volumes horaires des enseignants"}, 8, -1},
    {{"TUAMHor_DH_Pro", "Consulter les décomptes et volumes horaires des promotions et regroupements"}, 9, -1},
    {{"TUAMHor_DH_Sal", "Consulter les décomptes horaires des salles"}, 10, -1},
    {{"TUAMHor__CH", "Coûts horaires"}, -1, -1},
    {{"TUAMHor_CH_Gerer", "Modifier le montant des coûts horaires"}, 112, -1},
    {{"TUAMHor_CH_Ens", "Consulter et affecter les coûts horaires des enseignants"}, 65, 66},
    {{"TUAMHor_CH_Sal", "Consulter et affecter les coûts horaires des salles"}, 83, 84},
    {{"TUAMHor__RC", "Services et récapitulatifs des cours"}, -1, -1},
    {{"TUAMHor_RC_Mat", "Consulter le récapitulatif des cours des matières"}, 92, -1},
    {{"TUAMHor_RC_Ens", "Consulter les services des enseignants"}, 93, -1},
    {{"TUAMHor_RC_Pro", "Consulter le récapitulatif des cours des promotions et regroupements"}, 94, -1},
    {{"TUAMHor_RC_Sal", "Consulter le récapitulatif de l'occupation des salles"}, 95, -1},
    {{"TUAMHor_RC_Etu", "Consulter le récapitulatif des cours des étudiants"}, 96, -1},
    {{"TUAMHor__Pond", "Pondérations"}, -1, -1},
    {{"TUAMHor_Pond_Cours", "Consulter les pondérations des cours"}, 108, -1},
};
constexpr TypeLigneDroitAdmin TypeUA_Modif_Not[] = {
    {{"TUAMNot_CalendNot_Gerer", "Gérer les calendriers et périodes d'évaluation"}, 68, -1},
    {{"TUAMNot_ModuleNot_Gerer", "Gérer les modules et services de notation"}, 69, -1},
    {{"TUAMNot_SousServ_Gerer", "Gérer les sous-services"}, 70, -1},
    {{"TUAMNot_ParamMoy_Modif", "Modifier les paramètres de calcul des moyennes"}, 73, -1},
    {{"TUAMNot_Devoir_Gerer", "Gérer les devoirs"}, 71, -1},
    {{"TUAMNot_Note_Gerer", "Gérer les notes"}, 72, -1},
    {{"TUAMNot_RBulletin_Consulter", "Consulter les relevés et bulletins de notes"}, 74, -1},
    {{"TUAMNot_Maquettes_Gerer", "Gérer les maquettes de relevés et de bulletin de notes"}, 75, -1},
    {{"TUAMNot_SaisirAppreciation", "Remplir les bulletins (appréciations des enseignants, observations, décisions)"}, 76, -1},
    {{"TUAMNot_VoirResultat", "Consulter les résultats"}, 77, -1},
};
// Boolean 68, the evaluation calendars, is shared with the grading table. The two rows containing
// § refine the row just above them, Boolean 127.
constexpr TypeLigneDroitAdmin TypeUA_Modif_Cpt[] = {
    {{"TUAMCpt_GereCalendPerioEval", "Gérer les calendriers et périodes d'évaluation"}, 68, -1},
    {{"TUAMCpt_GereReferentiels", "Gérer les référentiels (saisir les référentiels et leur mise en oeuvre)"}, 124, -1},
    {{"TUAMCpt_ConsultRelCompetences", "Consulter les relevés de compétences"}, 125, -1},
    {{"TUAMCpt_RemplirRelCompetences", "Remplir les relevés de compétences (décisions, appr. générales)"}, 127, -1},
    {{"TUAMCpt_RemplirRelCompetences_§_YComprisPourEnseignants", "y compris pour les enseignants"}, 128, -1},
    {{"TUAMCpt_RemplirRelCompetences_§_YComprisMaitresTuteurs", "y compris pour les maitres/tuteurs"}, 129, -1},
    {{"TUAMCpt_GereMaqRelCompetences", "Gérer les maquettes des relevés de compétences"}, 126, -1},
};
constexpr TypeLigneDroitAdmin TypeUA_Modif_Abs[] = {
    {{"TUAMAbs_Absen_Modif", "Saisir les absences"}, 87, -1},
    {{"TUAMAbs_Retard_Modif", "Saisir les retards"}, 109, -1},
    {{"TUAMAbs_Motif_Modif", "Éditer les motifs des absences et des retards"}, 88, -1},
    {{"TUAMAbs_Dispense_Modif", "Saisir les dispenses"}, 110, -1},
};
// Boolean 117 sits under 116 as a sub-right: publishing information comes below seeing it.
constexpr TypeLigneDroitAdmin TypeUA_Modif_Com[] = {
    {{"TUAMCom__SMSCourrierMail", "SMS, courriers, e-mails"}, -1, -1},
    {{"TUAMCom_EditLettreSMS", "Editer les modèles de documents et de SMS"}, 47, -1},
    {{"TUAMCom_EnvoiSMS", "Envoyer des SMS"}, 48, -1},
    {{"TUAMCom_EnvoiMDP", "Envoyer des informations de connexion par courrier et SMS"}, 78, -1},
    {{"TUAMCom_EnvoiEMail", "Envoyer des e-mails"}, 40, -1},
    {{"TUAMCom_EnvoiMaileva", "Envoyer via Maileva"}, 98, -1},
    {{"TUAMCom__ImpressionPDF", "Impressions, PDF, HTML"}, -1, -1},
    {{"TUAMCom_GenerHTML", "Générer des pages HTML"}, 49, -1},
    {{"TUAMCom_Impression", "Imprimer"}, 44, -1},
    {{"TUAMCom_GenerPDF", "Générer des fichiers PDF"}, 45, -1},
    {{"TUAMCom__PanLum", "Panneaux lumineux"}, -1, -1},
    {{"TUAMCom_PanLum_Gerer", "Gérer les affichages pour panneaux lumineux"}, 80, -1},
    {{"TUAMCom__Identite", "Gestion des identités"}, -1, -1},
    {{"TUAMCom_Identite_GererRappIdentite", "Gérer les rapprochements d'identité"}, 113, -1},
    {{"TUAMCom__Messagerie", "Messagerie"}, -1, -1},
    {{"TUAMCom_InfosSondages", "Voir les informations et les sondages"}, 116, -1},
    {{"TUAMCom_InfosSondages_§_Modif", "Diffuser des informations et effectuer des sondages"}, 117, -1},
    {{"TUAMCom__CasierNumerique", "Casiers numériques"}, -1, -1},
    {{"TUAMCom_CasierNumerique_Collecte", "Gérer la collecte en ligne de documents administratifs aux étudiants ou leurs responsables"}, 130, -1},
    {{"TUAMCom_CasierNumerique_Diffusion", "Gérer la diffusion de documents administratifs en interne et aux étudiants et responsables"}, 131, -1},
};
// From here on come the consultation tables. Each of their rights has its member inside
// DroitsMaximumConsultation, and a row added outside that limit would never read as granted.
constexpr TypeLigneDroitAdmin TypeUA_Consult_Imp[] = {
    {{"TUACImp_Export", "Exporter des données"}, 81, -1},
    {{"TUACImp_ICAL", "Exporter les emplois du temps au format iCal"}, 46, -1},
};
constexpr TypeLigneDroitAdmin TypeUA_Consult_Ens[] = {
    {{"TUACRes_Ens_Consult", "Consulter les enseignants (liste, emplois du temps...)"}, 4, -1},
    {{"TUACRes_Ens_Consult_§_Occup", "Accéder à leur occupation"}, 5, -1},
};
constexpr TypeLigneDroitAdmin TypeUA_Consult_Etu[] = {
    {{"TUACEtu_Fin_Consulter", "Consulter les organismes et les financements"}, 103, -1},
};
constexpr TypeLigneDroitAdmin TypeUA_Consult_Sal[] = {
    {{"TUACRes_Sal_Simul", "Simuler une recherche de salles"}, 39, -1},
};
constexpr TypeLigneDroitAdmin TypeUA_Consult_Crs[] = {
    {{"TUACCrs_Consulter_Crs", "Consulter les cours"}, 6, -1},
};
// The cost rows carry one Boolean here, not two: 66 and 84 are members 41 and 154, which a
// consultation group cannot read.
constexpr TypeLigneDroitAdmin TypeUA_Consult_Hor[] = {
    {{"TUACHor__DH", "Décomptes et volumes horaires"}, -1, -1},
    {{"TUACHor_DH_Mat", "Consulter les décomptes horaires des matières"}, 7, -1},
    {{"TUACHor_DH_Ens", "Consulter les décomptes et volumes horaires des enseignants"}, 8, -1},
    {{"TUACHor_DH_Pro", "Consulter les décomptes et volumes horaires des promotions et regroupements"}, 9, -1},
    {{"TUACHor_DH_Sal", "Consulter les décomptes horaires des salles"}, 10, -1},
    {{"TUACHor__CH", "Coûts horaires"}, -1, -1},
    {{"TUACHor_CH_Ens", "Consulter les coûts horaires des enseignants"}, 65, -1},
    {{"TUACHor_CH_Sal", "Consulter les coûts horaires des salles"}, 83, -1},
    {{"TUACHor__RC", "Services et récapitulatifs des cours"}, -1, -1},
    {{"TUACHor_RC_Mat", "Consulter le récapitulatif des cours des matières"}, 92, -1},
    {{"TUACHor_RC_Ens", "Consulter les services des enseignants"}, 93, -1},
    {{"TUACHor_RC_Pro", "Consulter le récapitulatif des cours des promotions et regroupements"}, 94, -1},
    {{"TUACHor_RC_Sal", "Consulter le récapitulatif de l'occupation des salles"}, 95, -1},
    {{"TUACHor_RC_Etu", "Consulter le récapitulatif des cours des étudiants"}, 96, -1},
    {{"TUACHor__Pond", "Pondérations"}, -1, -1},
    {{"TUACHor_Pond_Cours", "Consulter les pondérations des cours"}, 108, -1},
};
constexpr TypeLigneDroitAdmin TypeUA_Consult_Not[] = {
    {{"TUACNot_RBulletin_Consulter", "Consulter les relevés et bulletins de notes"}, 74, -1},
    {{"TUACNot_VoirResultat", "Consulter les résultats"}, 77, -1},
};
constexpr TypeLigneDroitAdmin TypeUA_Consult_Cpt[] = {
    {{"TUACCpt_ConsultRelCompetences", "Consulter les relevés de compétences"}, 125, -1},
};
// Boolean 115, the web service for consultation only, is member 104 and so outside the maximum of
// the other two kinds.
constexpr TypeLigneDroitAdmin TypeUA_Consult_Com[] = {
    {{"TUACCom_EnvoiMDP", "Envoyer des informations de connexion par courrier et SMS"}, 78, -1},
    {{"TUACCom_SWConsult", "Utiliser le Service web en consultation seulement"}, 115, -1},
    {{"TUACCom_EnvoiEMail", "Envoyer des e-mails"}, 40, -1},
    {{"TUACCom_Impression", "Imprimer"}, 44, -1},
    {{"TUACCom_GenerPDF", "Générer des fichiers PDF"}, 45, -1},
    {{"TUACCom_InfosSondages", "Voir les informations et les sondages"}, 116, -1},
};

// The table's name is turned into text twice, inside the caption's resource name and as the
// section's own name. Renaming a table therefore changes those strings: TypeUA_GTr gives
// SSectionDroits_TypeUA_GTr.
#define VW_SECTION(Titre, Enum) {{"SSectionDroits_" #Enum, Titre}, #Enum, Enum}
// Same fifteen titles in the same order as for modification; the tables differ for administration,
// teachers and students.
constexpr TypeSectionDroitsAdmin SectionsAdmin[] = {
    VW_SECTION("Accès aux groupes de travail", TypeUA_GTr),     VW_SECTION("Administration", TypeUA_Admin_Adm),
    VW_SECTION("Import / Export", TypeUA_Modif_Imp),            VW_SECTION("Matières", TypeUA_Modif_Mat),
    VW_SECTION("Enseignants / Personnels", TypeUA_Admin_Ens),   VW_SECTION("Promotions / TD / Options", TypeUA_Modif_Prm),
    VW_SECTION("Etudiants / Parents", TypeUA_Admin_Etu),        VW_SECTION("Salles", TypeUA_Modif_Sal),
    VW_SECTION("Cours et gestion des salles", TypeUA_Modif_Crs), VW_SECTION("Autres données", TypeUA_Modif_Don),
    VW_SECTION("Décomptes et coûts horaires", TypeUA_Modif_Hor), VW_SECTION("Notation", TypeUA_Modif_Not),
    VW_SECTION("Compétences", TypeUA_Modif_Cpt),                VW_SECTION("Assiduité", TypeUA_Modif_Abs),
    VW_SECTION("Communication", TypeUA_Modif_Com),
};
constexpr TypeSectionDroitsAdmin SectionsModif[] = {
    VW_SECTION("Accès aux groupes de travail", TypeUA_GTr),     VW_SECTION("Administration", TypeUA_Modif_Adm),
    VW_SECTION("Import / Export", TypeUA_Modif_Imp),            VW_SECTION("Matières", TypeUA_Modif_Mat),
    VW_SECTION("Enseignants / Personnels", TypeUA_Modif_Ens),   VW_SECTION("Promotions / TD / Options", TypeUA_Modif_Prm),
    VW_SECTION("Etudiants / Parents", TypeUA_Modif_Etu),        VW_SECTION("Salles", TypeUA_Modif_Sal),
    VW_SECTION("Cours et gestion des salles", TypeUA_Modif_Crs), VW_SECTION("Autres données", TypeUA_Modif_Don),
    VW_SECTION("Décomptes et coûts horaires", TypeUA_Modif_Hor), VW_SECTION("Notation", TypeUA_Modif_Not),
    VW_SECTION("Compétences", TypeUA_Modif_Cpt),                VW_SECTION("Assiduité", TypeUA_Modif_Abs),
    VW_SECTION("Communication", TypeUA_Modif_Com),
};
// Ten sections, so an index means something else here: section 1 is import and export, while it is
// administration in the other two lists.
constexpr TypeSectionDroitsAdmin SectionsConsult[] = {
    VW_SECTION("Accès aux groupes de travail", TypeUA_GTr),      VW_SECTION("Import / Export", TypeUA_Consult_Imp),
    VW_SECTION("Enseignants", TypeUA_Consult_Ens),               VW_SECTION("Etudiants / Parents", TypeUA_Consult_Etu),
    VW_SECTION("Salles", TypeUA_Consult_Sal),                    VW_SECTION("Cours et gestion des salles", TypeUA_Consult_Crs),
    VW_SECTION("Décomptes et coûts horaires", TypeUA_Consult_Hor), VW_SECTION("Notation", TypeUA_Consult_Not),
    VW_SECTION("Compétences", TypeUA_Consult_Cpt),               VW_SECTION("Communication", TypeUA_Consult_Com),
};
#undef VW_SECTION

} // namespace

// Derives the kind of row from its name, so the naming is a rule and not decoration: renaming a
// row can change how it is classed.
TypeGenreLigneDroitAdmin TypeLigneDroitAdmin::Genre() const
{
    const std::string_view nom(Libelle.Nom);
    // A doubled underscore marks a title, as in TUAMEns__Ens_Personnel. It does not occur in the
    // sub-right marker, where § stands between the two underscores.
    if (nom.find("__") != std::string_view::npos) return TypeGenreLigneDroitAdmin::GLDA_Titre;
    if (nom.find("_§_") != std::string_view::npos) return TypeGenreLigneDroitAdmin::GLDA_SousDroit;
    return TypeGenreLigneDroitAdmin::GLDA_Droit;
}

// The spans point at constant arrays that last as long as the program, so callers may keep them.
std::span<const TypeSectionDroitsAdmin> SectionsDroitsAdmin(TypeUtilisateurCategorie ACategorie)
{
    switch (ACategorie) {
    case TypeUtilisateurCategorie::TUC_Admin: return SectionsAdmin;
    case TypeUtilisateurCategorie::TUC_Modif: return SectionsModif;
    case TypeUtilisateurCategorie::TUC_Consult: return SectionsConsult;
    }
    // Reached for a value outside the three categories; the empty span makes SectionDroitsAdmin
    // answer null for any index.
    return {};
}

// Null means there is no such section for this category. Check it before use, as an index valid
// for administrators may be too large for consultation, which has ten sections.
const TypeSectionDroitsAdmin* SectionDroitsAdmin(TypeUtilisateurCategorie ACategorie, int32_t ASection)
{
    const auto sections = SectionsDroitsAdmin(ACategorie);
    return ASection >= 0 && size_t(ASection) < sections.size() ? &sections[size_t(ASection)] : nullptr;
}

// Any authorisation other than the first two gives consultation, matching the fallback used for
// the maximum and default sets.
TypeUtilisateurCategorie CategorieDeAutorisation(TypeGenreAutorisation AAutorisation)
{
    switch (AAutorisation) {
    case TypeGenreAutorisation::GA_Admin: return TypeUtilisateurCategorie::TUC_Admin;
    case TypeGenreAutorisation::GA_Modif: return TypeUtilisateurCategorie::TUC_Modif;
    default: return TypeUtilisateurCategorie::TUC_Consult;
    }
}

// ---- manager

TypeDroitsFonctionnelsAdmin TGestionDroitsFonctionnelsAdmin::DroitsFonctionnelsGroupe(uint32_t ANumeroGroupe)
{
    // the record reads only the members a Boolean stands for
    return EnsembleEnDroitsFonctionnels(EnsembleLuGroupe(ANumeroGroupe));
}

// Gives the rights as they count for the group, not the raw stored set: members outside its kind
// or without a Boolean are missing from the result.
TypeEnsembleDroits TGestionDroitsFonctionnelsAdmin::GetEnsembleDroitsGroupe(uint32_t ANumeroGroupe)
{
    return EnsembleLuGroupe(ANumeroGroupe);
}

// The single path for reading a group, shared by the set and the record of Booleans, so both views
// agree.
TypeEnsembleDroits TGestionDroitsFonctionnelsAdmin::EnsembleLuGroupe(uint32_t ANumeroGroupe)
{
    TBaseXiUTI* base = FGestionBase ? FGestionBase->GetBaseXi() : nullptr;
    TXiGroupeUtilisateurs* groupes = base ? base->XiGroupeUtilisateurs() : nullptr;
    // without groups nothing grants a right
    if (!groupes) return {};
    // Held by reference and used at once, before any other call on the table.
    const TypeGroupeUtilisateurs& g = groupes->Valeurs(ANumeroGroupe);
    // as the record reads them: within the kind, and only the members a Boolean stands for
    TypeMots m = MotsStockes(g.Droits[size_t(TypeGenreClientMetier::GCM_OKT)]);
    // The mask depends on the group's present kind. Member 220 stored in a modification group
    // reads as absent here but remains in the stored bytes.
    const TypeMots& lisibles = MotsLisibles(uint8_t(g.Autorisations));
    for (size_t k = 0; k < 4; ++k) m[k] &= lisibles[k];
    TypeEnsembleDroits r;
    DeMots(m, r.Octets());
    return r;
}

// Members without a Boolean are dropped from the request, so a caller can neither add nor remove
// them by this way. False means that nothing was confirmed as written.
bool TGestionDroitsFonctionnelsAdmin::SetEnsembleDroitsGroupe(uint32_t ANumeroGroupe, const TypeEnsembleDroits& ADroits)
{
    const TypeMots m = EnMots(ADroits.Octets());
    const uint64_t mots[4] = {m[0] & MotsDesDroits()[0], m[1] & MotsDesDroits()[1], m[2] & MotsDesDroits()[2], m[3] & MotsDesDroits()[3]};
    return EcrireMotsGroupe(ANumeroGroupe, mots);
}

// Needs no mask, unlike the variant taking a set: in the first four words, Encoder sets only
// members that have a Boolean. The fifth word is left behind.
bool TGestionDroitsFonctionnelsAdmin::SetDroitsFonctionnelsGroupe(uint32_t ANumeroGroupe, const TypeDroitsFonctionnelsAdmin& ADroits)
{
    const TypeMots m = Encoder(ADroits);
    const uint64_t mots[4] = {m[0], m[1], m[2], m[3]};
    return EcrireMotsGroupe(ANumeroGroupe, mots);
}

// Merges the requested words into the group's stored set and sends the result to the service. A
// missing base, table or group gives false, as does a standard exception thrown on the way, so
// callers test the result instead of catching.
bool TGestionDroitsFonctionnelsAdmin::EcrireMotsGroupe(uint32_t ANumeroGroupe, const uint64_t (&ADroits)[4])
{
    try {
        TBaseXiUTI* base = FGestionBase ? FGestionBase->GetBaseXi() : nullptr;
        TXiGroupeUtilisateurs* groupes = base ? base->XiGroupeUtilisateurs() : nullptr;
        TArticle<TypeGroupeUtilisateurs>* article = nullptr;
        if (!groupes || !groupes->TryGetArticleObjet(ANumeroGroupe, article)) return false;
        // read in place: the call below is the only change, made once the bytes are built
        const TypeGroupeUtilisateurs& g = article->Valeurs();
        // re-encoding the record alone would drop every member it has no Boolean for: only the
        // members of the Booleans that differ from the group as read (its members within its kind) change
        const TypeMots s = MotsStockes(g.Droits[size_t(TypeGenreClientMetier::GCM_OKT)]);
        // Must be the same mask as in EnsembleLuGroupe. The caller's request starts from what that
        // method showed, and a different mask would turn hidden members into apparent changes.
        const TypeMots& lisibles = MotsLisibles(uint8_t(g.Autorisations));
        // With members 2 and 13 stored for administrators (0x2004) and 14 requested (0x4000), the
        // readable part is 0x2000 and the difference 0x6000. The result is 0x4004: 13 is replaced
        // by 14, and 2, which has no Boolean, is kept.
        TypeMots o{};
        for (size_t k = 0; k < 4; ++k) {
            // a member changes when its Boolean differs from the group as read (within its kind)
            const uint64_t change = (ADroits[k] ^ (s[k] & lisibles[k])) & MotsDesDroits()[k];
            o[k] = (s[k] & ~change) | (ADroits[k] & change);
        }
        TypeEnsembleDroits ecrit;
        DeMots(o, ecrit.Octets());
        // a retained service is held by FServiceRetenu until the last RetenirServices(false),
        // which no write reaches: no reference of its own per write
        IServiceGroupeUtilisateurs* service = FRetenues > 0 && FBaseServiceRetenu == base ? FServiceRetenu.Get() : nullptr;
        // Owns the service for the length of this call when none is retained; the plain pointer
        // beside it does not keep it alive.
        RefPtr<IServiceGroupeUtilisateurs> trouve;
        if (!service) {
            trouve = base->ServiceGroupeUtilisateurs();
            service = trouve.Get();
            // Kept for later writes only inside a RetenirServices stretch, and together with its
            // base, so that a change of base leads to a new lookup and not to a write through the
            // previous one's service.
            if (FRetenues > 0) {
                FServiceRetenu = trouve;
                FBaseServiceRetenu = base;
            }
        }
        // Sends the complete merged set, not the differences, and does so even when no member
        // changed.
        service->ModifierDroits(ANumeroGroupe, TypeGenreClientMetier::GCM_OKT, DroitsEnOctets(ecrit));
        return true;
    } catch (const std::exception&) {
        // the next write looks its service up again
        FServiceRetenu = nullptr;
        // The count of holds is left alone, so inside the same stretch the next successful lookup
        // is retained again.
        FBaseServiceRetenu = nullptr;
        return false;
    }
}

// Holds are counted, so stretches can nest: after two calls with true, the first false keeps the
// service and the second releases it. Each true needs its false, or the service stays referenced.
void TGestionDroitsFonctionnelsAdmin::RetenirServices(bool ARetenir)
{
    // A false without a matching true is ignored, which keeps the count from going below zero and
    // spoiling the next hold.
    if (ARetenir) ++FRetenues;
    else if (FRetenues > 0) --FRetenues;
    if (FRetenues == 0) {
        FServiceRetenu = nullptr;
        FBaseServiceRetenu = nullptr;
    }
}

// Decides in a fixed order: a user for whom EstSPR holds gets the administrators' maximum, then
// the group's rights apply, then the super-administrator function, and otherwise a default record
// is returned.
TypeDroitsFonctionnelsAdmin TGestionDroitsFonctionnelsAdmin::GetDroitsFonctionnelsUtilisateur(uint32_t ANumeroUtilisateur,
                                                                                               uint32_t ANumeroServeurDonnees)
{
    TBaseXiUTI* base = FGestionBase ? FGestionBase->GetBaseXi() : nullptr;
    if (!base) return {};
    TXiUtilisateur* utilisateurs = base->XiUtilisateur();
    if (utilisateurs->EstSPR(ANumeroUtilisateur)) return EnsembleEnDroitsFonctionnels(DroitsMaximumAdministrateur());
    // 0 stands for "no group", and is also used when the base has no table of groups, so both
    // cases continue to the check on the user.
    const uint32_t groupe = base->XiGroupeUtilisateurs()
                                ? base->XiAffectationUtilisateur()->GetNumeroGroupe(ANumeroUtilisateur, ANumeroServeurDonnees)
                                : 0;
    // A group takes precedence over the super-administrator function below: a user having both
    // gets exactly the group's rights, even if they are fewer.
    if (groupe != 0) return DroitsFonctionnelsGroupe(groupe);
    // Without a group, the function gives the administrators' default and not their maximum, so
    // Boolean 111 is not included. A user that cannot be found falls through to the default
    // record.
    TypeUtilisateur u;
    if (utilisateurs->TryGetArticle(ANumeroUtilisateur, u)
        && u.FonctionsUtilisateur.Contient(TypeFonctionUtilisateur::FU_SuperAdministrateur))
        return EnsembleEnDroitsFonctionnels(DroitsParDefautAdministrateur());
    return {};
}
