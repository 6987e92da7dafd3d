#include "application/identite/InformationsSession.h"
#include "core/DictionnaireExtensions.h"
#include "core/system/Path.h"
#include "core/text/Encoding.h"
#include "core/text/FichierTexte.h"
#include "platform/HostInfo.h"
#include <QFileInfo>

TInformationApplicationCommuneVelloria::TInformationApplicationCommuneVelloria(
    TypeProduitVelloriaWorks AProduit, TypeGenreApplicationVelloria AGenre, bool ALireFichierDistribution,
    TypePaysDistribution APaysParDefaut, uint8_t ASourceEnvironnement, const QString& AFichierDistribution)
    : TInformationApplicationCommuneVelloria(AProduit, AGenre,
                                             PaysLu(ALireFichierDistribution, APaysParDefaut, AFichierDistribution),
                                             ASourceEnvironnement)
{
}

TInformationApplicationCommuneVelloria::TInformationApplicationCommuneVelloria(TypeProduitVelloriaWorks AProduit,
                                                                               TypeGenreApplicationVelloria AGenre,
                                                                               const TypePaysLu& APays,
                                                                               uint8_t ASourceEnvironnement)
    : inherited(CodeProduit(AProduit), AProduit, AGenre, APays.Pays, ASourceEnvironnement)
{
    SetInstallationIncorrecte(APays.Incorrect);
}

TInformationApplicationCommuneVelloria::TypePaysLu TInformationApplicationCommuneVelloria::PaysLu(
    bool ALire, TypePaysDistribution APaysParDefaut, const QString& AFichier)
{
    TypePaysLu r{APaysParDefaut, false};
    if (ALire) r.Incorrect = !LirePaysDistribution(AFichier.isEmpty() ? CheminFichierDistribution() : AFichier, r.Pays);
    return r;
}

QString TInformationApplicationCommuneVelloria::CheminFichierDistribution()
{
    QString nom = QFileInfo(HostInfo::ExecutablePath()).fileName();
    const qsizetype point = nom.lastIndexOf(u'.');
    if (point > 0) nom.truncate(point);
    return TPath::Make(GetDossierBin(), nom + QStringLiteral(".distrib"));
}

bool TInformationApplicationCommuneVelloria::LirePaysDistribution(const QString& AFichier, TypePaysDistribution& APays)
{
    QString contenu;
    try {
        TFichierTexte fichier(AFichier, ModesFichier::fmOpenRead);
        fichier.LireContenu(contenu, TEncoding::UTF8());
    } catch (const std::exception&) {
        return false;
    }
    contenu = contenu.trimmed().toUpper();
    for (int32_t o = TraitsEnum<TypePaysDistribution>::Min; o <= TraitsEnum<TypePaysDistribution>::Max; ++o) {
        const auto pays = static_cast<TypePaysDistribution>(o);
        if (contenu == QStringLiteral("PAYSDISTRIBUTION=") + NomPaysDistribution(pays)) {
            APays = pays;
            return true;
        }
    }
    return false;
}

RefPtr<IInformationApplication> GetInformationApplication()
{
    return TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->Get<IInformationApplication>();
}

bool TryGetInformationApplication(RefPtr<IInformationApplication>& AInformation)
{
    return TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->TryGet(AInformation);
}
