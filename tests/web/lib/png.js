// Reads the pixels of a PNG screenshot (8-bit RGB or RGBA, not interlaced), with Node's zlib.
'use strict';
const zlib = require('zlib');

class PNG {
  static read(buffer) {
    let at = 8;
    let width = 0, height = 0, channels = 0;
    const data = [];
    while (at < buffer.length) {
      const length = buffer.readUInt32BE(at);
      const type = buffer.toString('ascii', at + 4, at + 8);
      const body = buffer.subarray(at + 8, at + 8 + length);
      if (type === 'IHDR') {
        width = body.readUInt32BE(0);
        height = body.readUInt32BE(4);
        if (body[8] !== 8 || body[12] !== 0 || ![2, 6].includes(body[9]))
          throw new Error('PNG: only 8-bit RGB or RGBA, not interlaced');
        channels = body[9] === 6 ? 4 : 3;
      } else if (type === 'IDAT') {
        data.push(body);
      }
      at += 12 + length;
    }
    const raw = zlib.inflateSync(Buffer.concat(data));
    const stride = width * channels;
    const pixels = Buffer.alloc(stride * height);
    for (let y = 0; y < height; ++y) {
      const filter = raw[y * (stride + 1)];
      const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
      for (let x = 0; x < stride; ++x) {
        const a = x >= channels ? pixels[y * stride + x - channels] : 0;
        const b = y > 0 ? pixels[(y - 1) * stride + x] : 0;
        const c = x >= channels && y > 0 ? pixels[(y - 1) * stride + x - channels] : 0;
        let value = line[x];
        if (filter === 1) value += a;
        else if (filter === 2) value += b;
        else if (filter === 3) value += (a + b) >> 1;
        else if (filter === 4) {
          const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
          value += pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
        }
        pixels[y * stride + x] = value & 255;
      }
    }
    return new PNG(width, height, channels, pixels);
  }

  constructor(width, height, channels, pixels) {
    Object.assign(this, {width, height, channels, pixels});
  }

  // The pixel's 0xRRGGBB.
  rgb(x, y) {
    const i = (y * this.width + x) * this.channels;
    return (this.pixels[i] << 16) | (this.pixels[i + 1] << 8) | this.pixels[i + 2];
  }
}

module.exports = {PNG};
