// Linked into every test binary, so that one started by hand
// (build/tests/tst_x) runs as it does under ctest, without setting anything.

#include <QByteArray>
#include <QtGlobal>

namespace {

void defaultTo(const char *variable, const char *value)
{
    if (!qEnvironmentVariableIsSet(variable))
        qputenv(variable, QByteArray(value));
}

// Runs before main(), so before the test's application reads its platform.
void setTestEnvironment()
{
    defaultTo("QT_QPA_PLATFORM", "offscreen");
    // The programs that tests start live in the build folder that built the test.
    defaultTo("QUENZAR_BUILD_DIR", QUENZAR_TEST_BUILD_DIR);
    // Game announcements from tests stay on this machine.
    defaultTo("QUENZAR_DISCOVERY_TARGETS", "127.0.0.1");
}

} // namespace

Q_CONSTRUCTOR_FUNCTION(setTestEnvironment)
