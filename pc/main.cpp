// The program's entry. Start-up proper is not built yet: for now the program
// answers --version and says what it can't do so far.
#include <cstdio>
#include <cstring>

int main(int argc, char **argv)
{
    for (int i = 1; i < argc; i++) {
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("zibboplom %s\n", ZP_VERSION);
            return 0;
        }
    }
    std::printf("zibboplom %s\n", ZP_VERSION);
    std::printf("game: start-up is not built yet; only --version works so far\n");
    return 0;
}
