import {PNG} from "pngjs";

/// The mean absolute difference per colour channel (0..255) of two PNGs of the same size.
export function comparePng(a, b) {
  const first = PNG.sync.read(a);
  const second = PNG.sync.read(b);
  if (first.width !== second.width || first.height !== second.height) {
    throw new Error(`sizes differ: ${first.width}x${first.height} against ${second.width}x${second.height}`);
  }
  let sum = 0;
  for (let i = 0; i < first.data.length; i += 4) {
    for (let c = 0; c < 3; ++c) sum += Math.abs(first.data[i + c] - second.data[i + c]);
  }
  return {meanDifference: sum / (first.width * first.height * 3), width: first.width, height: first.height};
}
