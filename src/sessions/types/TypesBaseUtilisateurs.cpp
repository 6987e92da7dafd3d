#include "sessions/types/TypesBaseUtilisateurs.h"
#include "application/identite/InfosVelloriaWorks.h"
#include "application/identite/InformationsSession.h"
#include "core/ResourceString.h"
#include "core/containers/CollationService.h"
#include "core/containers/TypeEnsemble.h"
#include "core/containers/TypeListe.h"
#include "serialisation/types/Comparateurs.h"
#include "sessions/types/CasseLocale.h"
#include <unicode/udat.h>
#include <array>
#include <bit>

VW_RESOURCESTRING(SColSA_Type, "Type");
VW_RESOURCESTRING(SColSA_Date, "Date");
VW_RESOURCESTRING(SColSA_Matiere, "matières");
VW_RESOURCESTRING(SColSA_Modules, "modules");
VW_RESOURCESTRING(SColSA_Cursus, "cursus");
VW_RESOURCESTRING(SColSA_Profs, "enseignants");
VW_RESOURCESTRING(SColSA_Classes, "promotions");
VW_RESOURCESTRING(SColSA_TDS, "TD");
VW_RESOURCESTRING(SColSA_Options, "options");
VW_RESOURCESTRING(SColSA_Groupes, "regroupements");
VW_RESOURCESTRING(SColSA_Salles, "salles");
VW_RESOURCESTRING(SColSA_Sites, "sites");
VW_RESOURCESTRING(SColSA_Eleves, "étudiants");
VW_RESOURCESTRING(SColSA_Responsables, "parents");
VW_RESOURCESTRING(SColSA_Appariteurs, "appariteurs");
VW_RESOURCESTRING(SColSA_Cours, "cours");
VW_RESOURCESTRING(SColSA_Demandes, "demandes de réservation");
VW_RESOURCESTRING(SColSA_Oraux, "oraux");
VW_RESOURCESTRING(SColSA_Calendriers, "calendriers");
VW_RESOURCESTRING(SColSA_Familles, "familles");
VW_RESOURCESTRING(SColSA_ServicesEnseignement, "services d'enseignement");
VW_RESOURCESTRING(SColSA_Programmes, "progressions");
VW_RESOURCESTRING(SColSA_QCM, "QCM");
VW_RESOURCESTRING(SColSA_Evaluations, "évaluations des cours");
VW_RESOURCESTRING(SColSA_Devoirs, "devoirs");
VW_RESOURCESTRING(SColSA_Notes, "notes");
VW_RESOURCESTRING(SColSA_Appreciations, "appréciations");
VW_RESOURCESTRING(SColSA_CalendriersNotation, "calendriers de notation");
VW_RESOURCESTRING(SColSA_Absences, "absences");
VW_RESOURCESTRING(SColSA_Retards, "retards");
VW_RESOURCESTRING(SColSA_Dispenses, "dispenses");
VW_RESOURCESTRING(SColSA_Stages, "stages");
VW_RESOURCESTRING(SColSA_Entreprises, "entreprises");
VW_RESOURCESTRING(SColSA_Contacts, "contacts");
VW_RESOURCESTRING(SColSA_ModelesDocuments, "Modèles de documents");
VW_RESOURCESTRING(SColSA_SMSTypes, "Modèles de SMS");
VW_RESOURCESTRING(SColSA_PanneauxLumineux, "panneaux lumineux");

namespace {

const std::array<const TResourceString*, TraitsEnum<TypeColonneSauvegardesEtArchives>::Nombre> GTitresColonnes = {
    &SColSA_Type, &SColSA_Date, &SColSA_Matiere, &SColSA_Modules, &SColSA_Cursus, &SColSA_Profs, &SColSA_Classes,
    &SColSA_TDS, &SColSA_Options, &SColSA_Groupes, &SColSA_Salles, &SColSA_Sites, &SColSA_Eleves,
    &SColSA_Responsables, &SColSA_Appariteurs, &SColSA_Cours, &SColSA_Demandes, &SColSA_Oraux, &SColSA_Calendriers,
    &SColSA_Familles, &SColSA_ServicesEnseignement, &SColSA_Programmes, &SColSA_QCM, &SColSA_Evaluations,
    &SColSA_Devoirs, &SColSA_Notes, &SColSA_Appreciations, &SColSA_CalendriersNotation, &SColSA_Absences,
    &SColSA_Retards, &SColSA_Dispenses, &SColSA_Stages, &SColSA_Entreprises, &SColSA_Contacts,
    &SColSA_ModelesDocuments, &SColSA_SMSTypes, &SColSA_PanneauxLumineux};

// The columns shown by default, one bit per value 0 to 31.
constexpr uint32_t MasqueVisiblesParDefaut = 0x130007E7u;

int32_t ComparerNotesNonTypees(const void* A, const void* B)
{
    return TCompareTypeNote::Comparer(*static_cast<const TypeNote*>(A), *static_cast<const TypeNote*>(B));
}

RefPtr<IComparateurNonType> ComparateurNoteNonType()
{
    return TBaseComparer::Enveloppe(&ComparerNotesNonTypees);
}

// Records that hold grades compare them in the grades' order.
const TDeclarationAttributsType GAttributsNote(&TTraitsRecord<TypeNote>::Description().Info, &ComparateurNoteNonType,
                                               nullptr, nullptr);

} // namespace

// --- Publication parameters

bool TypeParametresPublicationV1::PortDepuisTexte(const QString& ATexte, uint16_t& APort)
{
    bool ok = false;
    const qlonglong v = ATexte.trimmed().toLongLong(&ok, 10);
    if (!ok || v < 0 || v > 0xFFFF) {
        APort = 0;
        return false;
    }
    APort = uint16_t(v);
    return true;
}

TypeParametresPublication TypeParametresPublicationV1::Convertir(bool& APortsLisibles) const
{
    TypeParametresPublication r;
    r.AdresseIPEcoute = AdresseIPEcoute;
    r.AdresseIPEcouteAdmin = AdresseIPEcouteAdmin;
    r.Chiffre = Chiffre;
    r.Racine = Racine;
    r.AdressesIPLocale = AdressesIPLocale;
    r.NomMachineLocal = NomMachineLocal;
    r.AdressePublique = AdressePublique;
    r.DateDerniereUtilisation = DateDerniereUtilisation;
    const bool ecoute = PortDepuisTexte(PortTcpEcoute, r.PortTcpEcoute);
    const bool admin = PortDepuisTexte(PortTcpAdmin, r.PortTcpAdmin);
    const bool public_ = PortDepuisTexte(PortTcpPublic, r.PortTcpPublic);
    APortsLisibles = ecoute && admin && public_;
    return r;
}

// --- Grades

TypeNote TypeNote::DepuisBits(uint64_t ABits)
{
    return TypeNote(std::bit_cast<double>(ABits));
}

uint64_t TypeNote::Bits() const
{
    return std::bit_cast<uint64_t>(Valeur);
}

double TCompareTypeNote::Normaliser(TypeNote ANote)
{
    switch (ANote.Bits()) {
    case TypeNote::Speciale10:
    case TypeNote::Speciale11: return -0.0;
    case TypeNote::Speciale12: return std::bit_cast<double>(0x7FF0000000000000ull);
    default: return ANote.Valeur;
    }
}

int32_t TCompareTypeNote::Comparer(TypeNote A, TypeNote B)
{
    return ComparerDoublesOrdreTotal(DoubleVersBits(Normaliser(A)), DoubleVersBits(Normaliser(B)));
}

std::shared_ptr<const IComparer<TypeNote>> TCompareTypeNote::GetComparer()
{
    struct TComparer final : IComparer<TypeNote>
    {
        int32_t Compare(const TypeNote& A, const TypeNote& B) const override { return TCompareTypeNote::Comparer(A, B); }
    };
    static const std::shared_ptr<const IComparer<TypeNote>> GComparer = std::make_shared<const TComparer>();
    return GComparer;
}

void InstallerComparateurTypeNote()
{
    TypeListe<TypeNote>::ComparerElements(TypeNote(), TypeNote());
    TypeEnsemble<TypeNote>::ComparerElements(TypeNote(), TypeNote());
}

// --- Backups and archives list

QString TUtilitaireColonneSauvegardesEtArchives::NomColonne(TypeColonneSauvegardesEtArchives AColonne)
{
    return NomValeur(AColonne);
}

QString TUtilitaireColonneSauvegardesEtArchives::LibelleColonne(TypeColonneSauvegardesEtArchives AColonne)
{
    const size_t i = size_t(Ordinal(AColonne));
    if (i >= GTitresColonnes.size()) return {};
    QString r = LoadResString(*GTitresColonnes[i]);
    if (!r.isEmpty()) r[0] = r[0].toUpper();
    return r;
}

bool TUtilitaireColonneSauvegardesEtArchives::EstToujoursVisible(TypeColonneSauvegardesEtArchives AColonne)
{
    return AColonne == TypeColonneSauvegardesEtArchives::ColSA_Type || AColonne == TypeColonneSauvegardesEtArchives::ColSA_Date;
}

int32_t TUtilitaireColonneSauvegardesEtArchives::LargeurParDefaut(TypeColonneSauvegardesEtArchives AColonne)
{
    switch (AColonne) {
    case TypeColonneSauvegardesEtArchives::ColSA_Type: return 80;
    case TypeColonneSauvegardesEtArchives::ColSA_Date: return 120;
    default: return 70;
    }
}

bool TUtilitaireColonneSauvegardesEtArchives::VisibleParDefaut(TypeColonneSauvegardesEtArchives AColonne)
{
    const int32_t o = Ordinal(AColonne);
    return o >= 0 && o < 32 && (MasqueVisiblesParDefaut >> o & 1u) != 0;
}

// --- Day names

QString TJourMD::JourToStr(int32_t AJour, bool ALong, bool ATousMajuscules, bool APremiereMajuscule)
{
    // The calendar numbers its days from 1, Sunday first.
    const int32_t jourCalendrier = AJour >= 0 && AJour <= 6 ? AJour + 1 : 1;
    const QByteArray locale = NomLocaleUtilisateur().toUtf8();
    UErrorCode erreur = U_ZERO_ERROR;
    UDateFormat* format = udat_open(UDAT_NONE, UDAT_DEFAULT, locale.constData(), nullptr, 0, nullptr, 0, &erreur);
    QString r;
    if (U_SUCCESS(erreur)) {
        UChar tampon[64];
        const int32_t n = udat_getSymbols(format, ALong ? UDAT_WEEKDAYS : UDAT_SHORT_WEEKDAYS, jourCalendrier, tampon,
                                          int32_t(std::size(tampon)), &erreur);
        if (U_SUCCESS(erreur) && n > 0)
            r = QString::fromUtf16(reinterpret_cast<const char16_t*>(tampon), std::min<int32_t>(n, int32_t(std::size(tampon))));
        udat_close(format);
    }
    if (ATousMajuscules) return MajusculesLocaleUtilisateur(r);
    if (APremiereMajuscule && !r.isEmpty()) return MajusculesLocaleUtilisateur(r.left(1)) + r.mid(1);
    return r;
}

QString UrlFaqMotDePasse(const QString& ALangue, const QString& AFlag)
{
    return GetUrlPageSiteVelloriaWorks(GetInformationApplication().Get(), QStringLiteral("FaqMotDePasse"), ALangue,
                                       AFlag);
}
