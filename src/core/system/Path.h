#pragma once
// Local paths (POSIX, "/" as separator): joining, existence, common folder, environment
// variables, the temporary folder and the installation's "bin" folder.
#include "core/ClasseFinalisable.h"
#include <QString>
#include <QStringList>

class TPath : public TClasseNonInstanciable
{
    VW_CLASS(TPath, TClasseNonInstanciable)
public:
    // A rooted (absolute) file name stands alone. AExpand makes the result absolute against the
    // current folder, "." and ".." resolved, links not followed.
    static QString Make(const QString& ADirectory, const QString& AFileName, bool AExpand = false);
    // Raises EArgumentException when a part holds '"', '<', '>' or '|'.
    static QString Combine(const QStringList& AChemins);
    static bool Exists(const QString& APath);
    // Compared in exact case, as the file system does.
    static QString RepertoireCommun(const QString& APath1, const QString& APath2);
    // %NAME% replaced by the variable's value; an undefined one stays as written.
    static QString SubstituerVariablesDEnvironnement(const QString& APath);

    static bool AvecRacine(const QString& APath);
};

// The platform folder between a module's folder and the executable, as installed here.
inline constexpr char NomDossierPlateforme[] = "linux64";

struct TypeNomEtPlateformeDossierBin
{
    QString Nom;             // with its final separator
    QString Plateforme;      // NomDossierPlateforme or empty
    QString Configuration;   // the module folder between "bin" and the platform folder, or empty

    // Only while Nom is empty; AModule is the file of the module (the executable here).
    void Init(const QString& AModule);
};

// The user's temporary folder with its final separator.
QString GetRepertoireTemporaire();
// 0: the module that holds the code, 1: the main module; both are the executable here, since
// the program is linked statically.
const TypeNomEtPlateformeDossierBin& GetNomEtPlateformeDossierBin(int32_t AChoixModule = 1);
QString GetDossierBin(int32_t AChoixModule = 1);
QString GetSousDossierBin(const QString& ANomModule, int32_t AChoixModule = 1);
