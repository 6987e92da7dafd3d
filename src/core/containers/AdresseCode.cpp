#include "core/containers/AdresseCode.h"
#include "platform/ModuleAddress.h"
#include <cstdint>

QString PointeurEnHexa(const void* AAdresse)
{
    return QStringLiteral("%1").arg(quint64(reinterpret_cast<uintptr_t>(AAdresse)), 16, 16, QLatin1Char('0')).toUpper();
}

QString AdresseCodeEnTexte(const void* AAdresse, bool ABare)
{
    ModuleOfAddress module;
    if (FindModuleOfAddress(AAdresse, module)) {
        const QString nom = module.FileName.mid(module.FileName.lastIndexOf(QLatin1Char('/')) + 1);
        const auto decalage = quint64(reinterpret_cast<uintptr_t>(AAdresse) - module.Base);
        return nom + QLatin1Char('+') + QString::number(decalage, 16).toUpper();
    }
    return ABare ? PointeurEnHexa(AAdresse) : QString();
}
