#pragma once
// The test data server's base files over a real folder (option fichiersbase=<folder>): the base
// it loads, creates, converts, saves, copies, archives, decompresses and deciphers are files of
// that folder, and nothing outside it is read or written. An archive is the base's bytes behind
// one line naming its format; the next year's file is the base's bytes behind its own line.
// Without the option the base stays the fixed one of base_fichiers_essai.h.
//   fichiersbase=<folder>    the folder; the loaded base starts as <folder>/lycee.mrl when it exists
//   traces=<text>            what every load answers as its traces
//   taillearchive=<n>        an archive returned to the console is n bytes long (the benchmark's)
//   modifiee                 a loaded base always has unsaved changes (the console may save it)
// A base named "*.ancienne.mrl" is loaded only under another name (the server asks for one).
#include "base_fichiers_essai.h"
#include <functional>

class TServiceFichierBaseDossierEssai : public TServiceFichierBaseEssai
{
    VW_CLASS(TServiceFichierBaseDossierEssai, TServiceFichierBaseEssai)
public:
    using inherited::inherited;

    void GetInfos(TSortie<TypeInfosBaseChargee> AInfos, TSortie<TypeInfosDernieresBasesOuvertesAS> ARecentes) override;
    void ChargerBase(const QString& ANomFichier, const QString& ANomFichierEnregistrerSous, bool AModeConversionForcee,
                     bool AContexteBaseExemple, TSortie<QString> ATraces) override;
    QByteArray FabriquerArchiveBase(const QString& ANomFichierBase, TypeFormatFichierArchive AFormat, const QString& ANomFichierArchive,
                                    const TypeFichiersAnnexesArchives& ATypes, int32_t ANbJours) override;
    void FermerBase() override;
    void EnregistrerBaseSous(const QString& ANomFichierBase) override;
    void CreerEtChangerDeBaseEnService(const QString& ANomFichier, const TypeParametresGrilleNouvelleBase& AParametrage) override;
    TypeParametresGrilleNouvelleBase GetParametresGrilleNouvelleBase() override;
    TypeParametresGrilleNouvelleBase GetParametresGrilleBase(const QString& ANomFichier) override;
    bool DecompacterArchiveBase(const QString& ANomFichierArchive, const QString& ANomFichierBaseDecompactee,
                                const QString& AExtensionBase) override;
    void ConvertirEtChangerDeBaseEnService(const QString& ANomFichierOrigine, const QString& ANomFichierDestinataire,
                                           const TypeParametresGrilleNouvelleBase& AParametrage,
                                           TypeConservationDureeDesCours AParametreConversion) override;
    QByteArray CreerCopieDeLaBase() override;
    void EnregistrerFichierPreparerAnneeSuivante(const QString& ANomFichier) override;
    QByteArray RecupererFichierPreparerAnneeSuivante() override;
    void DechiffrerArchiveBase(const QString& ANomArchiveChiffree, const QString& ANomBaseDechiffree) override;

    // Its options, then those of base_fichiers_essai.h.
    static bool LireOption(const QString& AOption);
    // Whether the folder's base is loaded; false without the folder.
    static bool BaseDuDossier(bool& AChargee);
    // Run once a new base is in service (the server's other parts follow it).
    static inline std::function<void()> ApresCreation;
};
