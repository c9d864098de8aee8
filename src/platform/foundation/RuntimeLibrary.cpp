/*
 * Loads one shared library on construction and looks up its functions by name, keeping the first
 * failure as the error text.
 */
#include "platform/foundation/RuntimeLibrary.h"

RuntimeLibrary::RuntimeLibrary(const QString& label, const QString& name, int version, const QString& fileName)
    : m_label(label)
{
    if (fileName.isEmpty())
        m_library.setFileNameAndVersion(name, version);
    else
        m_library.setFileName(fileName);
    if (!m_library.load())
        m_error = QStringLiteral("%1 could not be loaded (%2)").arg(m_label, m_library.errorString());
}

QFunctionPointer RuntimeLibrary::resolve(const char* symbol)
{
    if (!m_library.isLoaded())
        return nullptr;
    const QFunctionPointer f = m_library.resolve(symbol);
    // Only the first missing symbol is recorded; later ones still give null but leave the message
    // as it is.
    if (!f && m_error.isEmpty())
        m_error = QStringLiteral("%1 could not be loaded (%2 lacks %3)")
                      .arg(m_label, m_library.fileName(), QString::fromLatin1(symbol));
    return f;
}
