#pragma once
// A language installation in a temporary folder for the tests of the language switcher and of
// the translation dictionary: "essai.lng", a language module, the key/value stores, and the
// process state they touch (command line, preferred languages, dictionary) put back afterwards.
#include "core/system/LanguesInterface.h"
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

class TInstallationLangueEssai
{
public:
    TInstallationLangueEssai();
    ~TInstallationLangueEssai();

    QString Chemin(const QString& ANom) const { return FDossier.filePath(ANom); }
    QString Executable() const { return Chemin(QStringLiteral("essai")); }
    void EcrireFichier(const QString& ANom, const QByteArray& AContenu) const;
    void EcrireLng(const QString& ATexte) const { EcrireFichier(QStringLiteral("essai.lng"), ATexte.toUtf8()); }
    // The module "essai.langues": one "CHAINES" per (language, text), and its version.
    void EcrireModule(const QList<QPair<TLangId, QString>>& AChaines, QList<uint16_t> AVersion = {1, 0, 0, 0}) const;
    // The usual file: Module_Essai naming essai.langues with those languages.
    void EcrireLngStandard(const QString& ALangues, const QString& ALangueParDefaut = {}) const;
    // The command line of the process (the executable's name first).
    static void Parametres(const QStringList& AParametres);

private:
    QTemporaryDir FDossier;
};
