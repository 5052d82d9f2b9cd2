// The game's data out of the player's disc image: the archive ZIBBPLOM.DAT is
// copied once from a .cue with its .bin, a raw .bin or .img, or an .iso.
//
//   disc_extract_progress (image, destination, progress)   makes the archive at destination;
//                              null on success, else a sentence for the player; progress (or
//                              null) gets the share copied so far at every 2 MiB, from 0
//   disc_extract (image, destination)   the same without progress
//   disc_find_beside (destination, &message)   tries the images beside the program, then in
//                              the working folder: 1 at the first that gives the data, else 0
//                              with message the last failure's sentence (null: none found)
//   disc_first_run (destination, text)   the first-run box (text, or its own when null):
//                              1 when the data was made, 0 when the player gave no image
//
// Reading disc images comes with the disc module; until then no image gives the data and a
// failure says so. Nothing here is fatal, and nothing is left at the destination.
#pragma once

const char *disc_extract_progress(const char *image, const char *destination,
                                  void (*progress)(double fraction));
const char *disc_extract(const char *image, const char *destination);
int disc_find_beside(const char *destination, const char **message);
int disc_first_run(const char *destination, const char *text);
