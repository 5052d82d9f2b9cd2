// The game's data out of the player's disc image: the archive ZIBBPLOM.DAT is
// copied once from a .cue with its .bin, a raw .bin or .img (2352-byte sectors of
// mode 1 or 2), or an .iso; the European disc's archive is converted on the way.
//
//   disc_extract_progress (image, destination, progress)   makes the archive at destination;
//                              null on success, else a sentence for the player; progress (or
//                              null) gets the share copied so far at every 2 MiB, from 0
//   disc_extract (image, destination)   the same without progress
//   disc_find_beside (destination, &message)   tries the images beside the program, then in
//                              the working folder ("*.cue", "*.iso", "*.bin", "*.img" in that
//                              order): 1 at the first that gives the data, else 0 with message
//                              the last failure's sentence (null: none found). It makes the
//                              destination's folder when an image is about to give the data.
//   disc_first_run (destination, text)   the first-run box (text, or its own when null) with
//                              the system's file dialog: 1 when the data was made, 0 when the
//                              player quit or closed it, or no box can be shown
//
// Nothing here is fatal. The copy goes to destination + ".part", renamed over the destination
// only when whole: a failure leaves the destination as it was and no ".part" behind.
// Game thread only (the file dialog's answer is taken over from its own thread).
#pragma once

const char *disc_extract_progress(const char *image, const char *destination,
                                  void (*progress)(double fraction));
const char *disc_extract(const char *image, const char *destination);
int disc_find_beside(const char *destination, const char **message);
int disc_first_run(const char *destination, const char *text);
