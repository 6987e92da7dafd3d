#include "core/system/ContexteExecution.h"
#include "core/Constantes.h"
#include "core/Exception.h"
#include "core/Format.h"
#include "core/Guid.h"
#include "core/system/LigneDeCommande.h"
#include "core/system/Registre.h"
#include <QCryptographicHash>
#include <QLocale>

VW_RESOURCESTRING(SLanceSansParametresExecution, "ATTENTION !!! L'application a été lancée sans les paramètres d'éxécution !");
VW_RESOURCESTRING(SSelEmpreinteControleAbsent,
                  "L'empreinte de contrôle ne peut être calculée : la valeur « %s » de la clé « %s » du registre de la machine "
                  "est absente ou n'a pas %d caractères.");

RefPtr<IContexteExecution> CreerContexteExecution(const QString& ACommutateur, uint8_t AGenre, const QString& AValeur,
                                                  bool AAvecDefaut, bool AOptionnel)
{
    QString contexte = AValeur;
    if (contexte.isEmpty() && !TLigneDeCommande::ValeurParam(ACommutateur, contexte)) {
        if (AAvecDefaut)
            contexte = ContexteExecutionParDefaut();
        else if (AOptionnel)
            return {};
        else
            throw Exception(LoadResString(SLanceSansParametresExecution));
    }
    return RefPtr<IContexteExecution>(NewObject<TContexteExecution>(AGenre, contexte));
}

QString ContexteExecutionDuChemin(const QString& ACheminExecutable)
{
    const QByteArray empreinte = QCryptographicHash::hash(QLocale().toUpper(ACheminExecutable).toUtf8(), QCryptographicHash::Md5);
    return TGUID::FromBytes(reinterpret_cast<const uint8_t*>(empreinte.constData())).ToString();
}

QString ContexteExecutionParDefaut()
{
    return ContexteExecutionDuChemin(TLigneDeCommande::ParamStr(0));
}

QString CalculerEmpreinteControle(const QString& APremier, const QString& ASecond)
{
    ObjRegistre::TRegistre registre;
    QString sel = registre.LireClef(QLatin1String(CleSelEmpreinteControle), QLatin1String(NomValeurSelEmpreinteControle));
    if (sel.size() != LongueurSelEmpreinteControle)
        throw Exception(Format(LoadResString(SSelEmpreinteControleAbsent), QString::fromLatin1(NomValeurSelEmpreinteControle),
                               QString::fromLatin1(CleSelEmpreinteControle), LongueurSelEmpreinteControle));
    for (qsizetype i = 0; i < sel.size(); ++i) sel[i] = QChar(char16_t(sel[i].unicode() + (i + 1) % 5));
    const QByteArray texte = (APremier + u'|' + ASecond + sel).toUtf8();
    return QString::fromLatin1(QCryptographicHash::hash(texte, QCryptographicHash::Sha256).toHex().toUpper());
}
