// cmd.exe passes `*.txt` on as it stands; Windows programs expand it
// themselves. The C runtime does so before main when this is set.
extern "C" {
int _dowildcard = -1;
}
