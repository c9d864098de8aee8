// The local sandbox service; its routes come with the sandbox's own work.
#include <QCoreApplication>
#include <cstdio>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    std::printf("sandbox: not serving yet\n");
    return 0;
}
