#include "application/identite/DossiersApplication.h"
#include "core/Exception.h"
#include "core/Format.h"
#include "core/ResourceString.h"
#include "core/system/Directory.h"
#include "core/system/LigneDeCommande.h"
#include "core/system/Path.h"
#include <QDir>

VW_RESOURCESTRING(SNomDossierIncorrect, "Le nom « %s » ne peut pas servir de nom de dossier.");

namespace {

QString GRacine;

QString AvecSeparateur(QString ADossier)
{
    if (!ADossier.isEmpty() && !ADossier.endsWith(u'/')) ADossier += u'/';
    return ADossier;
}

QString SousRacine(const QString& AChemin)
{
    return GRacine.isEmpty() ? AChemin : AvecSeparateur(QDir::cleanPath(GRacine + u'/' + AChemin));
}

// A name from the command line stays one folder: it never climbs nor replaces the path.
QString NomDossierVerifie(const QString& ANom)
{
    if (ANom.contains(u'/') || ANom.contains(QChar(0)) || ANom == u"." || ANom == u"..")
        throw Exception(Format(LoadResString(SNomDossierIncorrect), ANom));
    return ANom;
}

QString Ajouter(const QString& AChemin, const QString& ANom)
{
    return TPath::Make(AChemin, ANom, true);
}

} // namespace

void TDossierSpecial::DefinirRacine(const QString& ARacine)
{
    GRacine = ARacine;
}

QString NomDossierVersion(IInformationApplication* AInformation)
{
    const TypeVersion version = AInformation->GetVersion();
    const QString v = TypeVersion(version, 2).EnChaine(QStringLiteral("-"), 0);
    const QString annee = AInformation->GetVersionCommerciale();
    if (!annee.isEmpty() && annee != QString::number(version.VersionMajeure()))
        return Format(QStringLiteral("VERSION %s (%s)"), v, annee);
    return Format(QStringLiteral("VERSION %s"), v);
}

TDossierSpecial::TDossierSpecial(IInformationApplication* AInformation, IContexteExecution* AContexte,
                                 ISurchargeRepertoiresWindows* ASurcharge)
    : inherited(true), FInformation(AInformation)
{
    if (ASurcharge && !ASurcharge->GetCles().isEmpty()) EcrireSurchargesDansRegistre(ASurcharge);
    const TypeSurchargesRepertoires surcharges = LireSurchargesRepertoires();
    FDossierDonneesCommunes =
        AvecSeparateur(surcharges.DonneesCommunes.isEmpty() ? SousRacine(DossierSystemeDonneesCommunes())
                                                            : surcharges.DonneesCommunes);
    FDossierDocuments = AvecSeparateur(surcharges.Documents.isEmpty()
                                           ? (GRacine.isEmpty() ? DossierSystemeDocuments() : SousRacine(QStringLiteral("Documents")))
                                           : surcharges.Documents);
    if (AContexte) FDossierDonnees = GetDossierContexte(AContexte);
}

QString TDossierSpecial::GetDossier(TypeRacineDossierSpecial ABase, TypeNiveauDossierSpecial ANiveau,
                                    TypeOptionsDossierSpecial AOptions, const QString& ASousDossier)
{
    return GetDossierPourApplication(FInformation->GetCodeGenre(), ABase, ANiveau, AOptions, ASousDossier);
}

QString TDossierSpecial::GetDossierPourApplication(const QString& ACodeApplication, TypeRacineDossierSpecial ABase,
                                                   TypeNiveauDossierSpecial ANiveau,
                                                   TypeOptionsDossierSpecial AOptions, const QString& ASousDossier)
{
    QString instance;
    TLigneDeCommande::ValeurParam(QStringLiteral("instance"), instance);
    if (!instance.isEmpty()) NomDossierVerifie(instance);

    QString base;
    switch (ABase) {
    case TypeRacineDossierSpecial::RDS_DonneesCommunes: base = FDossierDonneesCommunes; break;
    case TypeRacineDossierSpecial::RDS_Documents: base = FDossierDocuments; break;
    case TypeRacineDossierSpecial::RDS_Temporaire:
        base = GRacine.isEmpty() ? GetRepertoireTemporaire() : SousRacine(QStringLiteral("tmp"));
        break;
    }

    QString chemin;
    if (base.isEmpty()) {
        chemin = GetDossierBin();
    } else {
        using N = TypeNiveauDossierSpecial;
        chemin = Ajouter(base, QStringLiteral("VelloriaWorks"));
        if (ANiveau != N::NDS_Societe) chemin = Ajouter(chemin, FInformation->GetNom());
        if (ANiveau > N::NDS_Produit) chemin = Ajouter(chemin, ACodeApplication);
        if (ANiveau == N::NDS_ApplicationCommun) chemin = Ajouter(chemin, QStringLiteral("TOUTES VERSIONS"));
        if (ANiveau == N::NDS_AppliVersionnee) chemin = Ajouter(chemin, NomDossierVersion(FInformation.Get()));
    }
    if (AOptions & ODS_AvecPays) chemin = Ajouter(chemin, CodePaysDistribution(FInformation->GetPaysDistribution()));
    if (!ASousDossier.isEmpty()) chemin = Ajouter(chemin, ASousDossier);
    if (!instance.isEmpty()) chemin = Ajouter(chemin, instance);
    chemin = AvecSeparateur(chemin);
    if (AOptions & ODS_Creer) TDirectory::CreateDirectory(chemin);
    return chemin;
}

QString TDossierSpecial::GetDossierContexte(IContexteExecution* AContexte)
{
    const QString r = GetDossier(TypeRacineDossierSpecial::RDS_DonneesCommunes,
                                 TypeNiveauDossierSpecial::NDS_AppliVersionnee, ODS_Creer | ODS_AvecPays, QString());
    QString dossier;
    switch (AContexte->GetGenre()) {
    case 0: dossier = Ajouter(r, QStringLiteral("Serveurs")); break;
    case 1: dossier = Ajouter(r, QStringLiteral("Plannings")); break;
    case 2: dossier = Ajouter(r, QStringLiteral("Installations")); break;
    case 3:
        return GetDossier(TypeRacineDossierSpecial::RDS_DonneesCommunes, TypeNiveauDossierSpecial::NDS_AppliVersionnee,
                          ODS_Creer, QString());
    default: dossier = r; break;
    }
    return AvecSeparateur(Ajouter(dossier, NomDossierVerifie(AContexte->GetContexte())));
}

QString TDossierSpecial::GetDossierDonnees()
{
    if (FDossierDonnees.isEmpty()) {
        if (FInformation->GetProduit() == TypeProduitVelloriaWorks::PVW_OUTIL)
            FDossierDonnees = GetDossier(TypeRacineDossierSpecial::RDS_DonneesCommunes,
                                         TypeNiveauDossierSpecial::NDS_Application, ODS_Creer, QString());
        else
            FDossierDonnees = GetDossier(TypeRacineDossierSpecial::RDS_DonneesCommunes,
                                         TypeNiveauDossierSpecial::NDS_AppliVersionnee, ODS_Creer | ODS_AvecPays, QString());
    }
    return FDossierDonnees;
}

bool TDossierSpecial::SetDossierDonnees(const QString& ADossier)
{
    FDossierDonnees = AvecSeparateur(ADossier);
    return TDirectory::CreateDirectory(FDossierDonnees);
}
